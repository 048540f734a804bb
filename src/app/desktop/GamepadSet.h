#pragma once
#include <SDL.h>

#include <map>

#include "platform/Math.h"
#include "platform/input/Haptics.h"

namespace app {

// The pads plugged in now (they may come and go while the game runs) and the one direction they
// give together: the left stick with a dead zone, overridden by a held d-pad. Up is +y.
class GamepadSet {
 public:
  // Below this share of full tilt a stick reads as centred; worn sticks rest a little off-centre.
  static constexpr float kDeadZone = 0.25f;

  GamepadSet() = default;
  ~GamepadSet();
  GamepadSet(const GamepadSet&) = delete;
  GamepadSet& operator=(const GamepadSet&) = delete;

  // SDL's device index from a "device added" event; false (logged) when it cannot be opened.
  bool Open(int deviceIndex);
  // SDL's instance id from a "device removed" event.
  void Close(SDL_JoystickID instance);
  void CloseAll();
  std::size_t count() const { return pads_.size(); }

  void OnAxis(SDL_JoystickID instance, int axis, Sint16 value);
  void OnButton(SDL_JoystickID instance, int button, bool pressed);
  // Buzzes every pad that has rumble motors; a pad without them is left alone.
  void Rumble(const platform::HapticPulse& pulse);
  // The strongest direction of all pads, each axis in [-1, 1].
  platform::Vector2 Direction() const;

  // A raw stick position (SDL's y grows downward) → a direction with the dead zone removed and
  // the rest rescaled, so just past the dead zone reads as a small push, not a jump.
  static platform::Vector2 StickDirection(Sint16 x, Sint16 y);

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    Sint16 stickX = 0;
    Sint16 stickY = 0;
    bool up = false, down = false, left = false, right = false;
  };
  std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace app
