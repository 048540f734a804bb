/*
 * Keeps the latest stick and d-pad state of each open pad and merges them into one direction on
 * demand. Open and Close follow the plug events, OnAxis and OnButton record changes, and Direction
 * computes from that stored state without asking SDL. The map is keyed by instance id, and events
 * for an id it does not hold are ignored.
 */
#include "app/desktop/GamepadSet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"

namespace app {

GamepadSet::~GamepadSet() { CloseAll(); }

bool GamepadSet::Open(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    platform::Log::Warning(std::string("gamepad: cannot open pad ") + std::to_string(deviceIndex) + ": " +
                           SDL_GetError());
    return false;
  }
  // The device index only serves to open the pad; later events name it by instance id, so that is
  // the key.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (pads_.contains(id)) {
    SDL_GameControllerClose(controller);  // already ours (SDL reopens by reference count)
    return true;
  }
  pads_[id].controller = controller;
  const char* name = SDL_GameControllerName(controller);
  platform::Log::Info(std::string("gamepad: connected ") + (name ? name : "a pad"));
  return true;
}

void GamepadSet::Close(SDL_JoystickID instance) {
  auto it = pads_.find(instance);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
  platform::Log::Info("gamepad: disconnected");
}

void GamepadSet::CloseAll() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  pads_.clear();
}

void GamepadSet::Rumble(const platform::HapticPulse& pulse) {
  // Strength is clamped before scaling to SDL's 16-bit range, because a float outside it cannot be
  // converted to Uint16 reliably: 0.5 gives 32767, 1.5 gives 65535.
  const auto motor = [](float strength) { return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF); };
  const auto ms = static_cast<Uint32>(std::max(pulse.seconds, 0.0f) * 1000.0f);
  for (auto& [id, pad] : pads_) {
    if (!SDL_GameControllerHasRumble(pad.controller)) continue;
    SDL_GameControllerRumble(pad.controller, motor(pulse.low), motor(pulse.high), ms);
  }
}

void GamepadSet::OnAxis(SDL_JoystickID instance, int axis, Sint16 value) {
  auto it = pads_.find(instance);
  if (it == pads_.end()) return;
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) it->second.stickX = value;
  if (axis == SDL_CONTROLLER_AXIS_LEFTY) it->second.stickY = value;
}

void GamepadSet::OnButton(SDL_JoystickID instance, int button, bool pressed) {
  auto it = pads_.find(instance);
  if (it == pads_.end()) return;
  Pad& pad = it->second;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: pad.up = pressed; break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: pad.down = pressed; break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pad.left = pressed; break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pad.right = pressed; break;
    default: break;
  }
}

platform::Vector2 GamepadSet::StickDirection(Sint16 x, Sint16 y) {
  // Sint16 reaches -32768, which divides to just past -1, hence the clamp. It comes before the
  // sign flip on y, so full up is exactly 1.
  platform::Vector2 v(std::max(-1.0f, x / 32767.0f), -std::max(-1.0f, y / 32767.0f));
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  if (length < kDeadZone) return {0.0f, 0.0f};
  // Half tilt gives (0.5 - 0.25) / 0.75, about 0.33. The cap handles corners, where the raw length
  // can exceed 1. The dead zone return above also rules out dividing by a zero length.
  const float scaled = std::min(1.0f, (length - kDeadZone) / (1.0f - kDeadZone));
  return v * (scaled / length);
}

platform::Vector2 GamepadSet::Direction() const {
  platform::Vector2 best(0.0f);
  for (const auto& [id, pad] : pads_) {
    platform::Vector2 v = StickDirection(pad.stickX, pad.stickY);
    // The d-pad replaces one axis at a time, so held right with the stick up gives both. Opposite
    // buttons held together cancel out and leave the stick's value.
    if (pad.left != pad.right) v.x = pad.right ? 1.0f : -1.0f;
    if (pad.up != pad.down) v.y = pad.up ? 1.0f : -1.0f;
    // Axes are compared separately, so x and y may come from different pads: (0.9, 0) and (0.2,
    // -0.5) give (0.9, -0.5). On a tie the earlier pad in the map wins.
    if (std::fabs(v.x) > std::fabs(best.x)) best.x = v.x;
    if (std::fabs(v.y) > std::fabs(best.y)) best.y = v.y;
  }
  return best;
}

}  // namespace app
