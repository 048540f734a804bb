/*
 * Polls the active device once per Update and turns what it finds into named action events, two
 * held flags and one direction. Bindings come from the authored data, and Init lays the player's
 * own over them. Actions are raised while the bindings are walked and the direction follows at the
 * end, so a listener may lock the manager halfway and silence the rest of that poll. Channels and
 * flags are static, so they outlive any single manager until ResetStatics.
 */
#include "combat/InputManager.h"

#include <glm/geometric.hpp>

#include "combat/KeyBindings.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputNames.h"
#include "platform/resources/FieldReader.h"
#include "progress/PlayerPreferences.h"

namespace game {
namespace {

constexpr float kSmallestDirection = 0.00001f;

// An absent list leaves `out` as it was. A list that is present replaces it entirely, even when
// every binding in it is rejected and `out` ends up empty.
void ReadControls(platform::FieldReader& fields, const char* key, INPUTTYPE type, std::vector<InputControl>& out) {
  if (!fields.Has(key)) return;
  out.clear();
  fields.ReadEach(key, [&out, type](platform::FieldReader& binding) {
    InputControl control;
    control.inputType = type;
    if (control.Deserialize(binding)) out.push_back(std::move(control));
  });
}

}  // namespace

void InputManager::Deserialize(platform::FieldReader& fields) {
  fields.ReadEnum(
      "inputType", inputType,
      {{"KEYBOARD", INPUTTYPE::KEYBOARD}, {"JOYPAD", INPUTTYPE::JOYPAD}, {"TOUCHSCREEN", INPUTTYPE::TOUCHSCREEN}});
  ReadControls(fields, "keyBoardControls", INPUTTYPE::KEYBOARD, keyBoardControls);
  ReadControls(fields, "joypadControls", INPUTTYPE::JOYPAD, joypadControls);
  fields.Read("doubleTapSpeed", doubleTapSpeed);
  fields.Read("doubleTapTime", doubleTapTime);
  fields.Read("locked", locked);
  fields.Read("forceJoypad", forceJoypad);
}

// Overrides the authored `locked` and `inputType`: a level starts unlocked, on the joypad if
// forced and otherwise on the device the front end chose.
void InputManager::Init(InputManager*) {
  locked = false;
  inputType = forceJoypad ? INPUTTYPE::JOYPAD : deviceInputType;
  const auto& settings = PlayerPreferences::Current();
  keyBoardControls = KeyBindings::Apply(keyBoardControls, settings.keyBindings, INPUTTYPE::KEYBOARD);
  joypadControls = KeyBindings::Apply(joypadControls, settings.padBindings, INPUTTYPE::JOYPAD);
  keysJumpAndCrouch = settings.keysJumpAndCrouch;
}

void InputManager::Update() {
  if (locked) return;
  switch (inputType) {
    case INPUTTYPE::KEYBOARD: KeyboardControls(); break;
    case INPUTTYPE::JOYPAD: JoypadControls(); break;
    case INPUTTYPE::TOUCHSCREEN: break;  // the touch controls push their own events
  }
}

void InputManager::KeyboardControls() {
  using platform::Input;
  // Opposite keys do not cancel out. With Left listed before Right and both held, x goes to -1 and
  // then to 1, so the later binding wins.
  float x = 0.0f;
  float y = 0.0f;
  bool doubleTap = false;
  bool defendSeen = false;
  bool crouchHeld = false;
  for (const InputControl& control : keyBoardControls) {
    // Nobody to tell: stop without a direction. A listener may also lock us mid-poll (a special
    // move starting), and from then on the player's keys must not reach anyone.
    if (!onInputEvent.HasSubscribers() || locked) return;
    if (Input::GetKeyDown(control.key)) {
      // Measured before the raise: if the listener locks us, DetectDoubleTap would return false
      // and not record the press. When several keys go down in one poll, the last one in the list
      // decides the flag.
      doubleTap = DetectDoubleTap(control.Action);
      onInputEvent.Raise(control.Action, BUTTONSTATE::PRESS, ResponseCallback{});
    }
    if (Input::GetKeyUp(control.key)) onInputEvent.Raise(control.Action, BUTTONSTATE::RELEASE, ResponseCallback{});
    const bool held = Input::GetKey(control.key);
    if (held) {
      if (control.Action == "Left") x = -1.0f;
      if (control.Action == "Right") x = 1.0f;
      if (control.Action == "Up") y = 1.0f;
      if (control.Action == "Down") y = -1.0f;
    }
    if (control.Action == platform::actions::kDefend) UpdateDefendKey(held, defendSeen);
    crouchHeld = crouchHeld || (held && control.Action == platform::actions::kCrouch);
  }
  // Catches a lock taken by the last binding's listener, which the check inside the loop comes too
  // early to see.
  if (locked) return;
  crouchKeyDown = crouchHeld;
  DirectionEvent(Normalised(platform::Vector2(x, y)), doubleTap,
                 keysJumpAndCrouch ? VerticalSteer::JumpAndCrouch : VerticalSteer::DepthOnly);
}

void InputManager::JoypadControls() {
  using platform::Input;
  bool defendSeen = false;
  bool crouchHeld = false;
  for (const InputControl& control : joypadControls) {
    if (!onInputEvent.HasSubscribers() || locked) return;
    // Pad buttons raise presses only; holding and letting go show in the defend and crouch flags.
    if (Input::GetKeyDown(control.key)) onInputEvent.Raise(control.Action, BUTTONSTATE::PRESS, ResponseCallback{});
    const bool held = Input::GetKey(control.key);
    if (control.Action == platform::actions::kDefend) UpdateDefendKey(held, defendSeen);
    crouchHeld = crouchHeld || (held && control.Action == platform::actions::kCrouch);
  }
  // Repeated after the loop because the check inside it does not run when there are no bindings,
  // nor after the last one.
  if (locked || !onInputEvent.HasSubscribers()) return;
  // Polled afresh on every device, so a crouch key still held when the player took up the pad
  // does not keep the fighter down.
  crouchKeyDown = crouchHeld;
  DirectionEvent(Normalised(platform::Vector2(Input::GetAxis(platform::axes::kHorizontal),
                                              Input::GetAxis(platform::axes::kVertical))),
                 false);
}

// Yields length 1 or exactly zero: (1, 1) becomes about (0.71, 0.71), and a half-pushed stick
// counts as a full push. The threshold keeps a centred stick from being divided by a length of
// zero.
platform::Vector2 InputManager::Normalised(platform::Vector2 dir) {
  return glm::length(dir) < kSmallestDirection ? platform::Vector2(0.0f) : glm::normalize(dir);
}

// The first Defend binding of a poll ignores the old flag and later ones can only add to it. With
// the first key held and the second up, the flag goes true and stays true; once both are up, the
// first binding clears it.
void InputManager::UpdateDefendKey(bool held, bool& seenThisPoll) {
  defendKeyDown = held || (seenThisPoll && defendKeyDown);
  seenThisPoll = true;
}

void InputManager::DirectionEvent(const platform::Vector2& dir, bool doubleTapActive, VerticalSteer steer) {
  onDirectionInputEvent.Raise(dir, doubleTapActive, steer);
}

void InputManager::OnTouchScreenInputEvent(const std::string& action, BUTTONSTATE buttonState,
                                           const ResponseCallback& callback) {
  if (locked) return;
  // Listeners run before the flags below change, so during the event they still read the previous
  // value.
  onInputEvent.Raise(action, buttonState, callback);
  if (action == platform::actions::kDefend) defendKeyDown = buttonState == BUTTONSTATE::PRESS;
  if (action == platform::actions::kCrouch) crouchKeyDown = buttonState == BUTTONSTATE::PRESS;
}

bool InputManager::DetectDoubleTap(const std::string& action) {
  if (locked) return false;
  const float now = platform::Time::time();
  // Presses of one action at 1.0 s and 1.2 s are 0.2 apart, under the default 0.3, and count as a
  // double tap. The second is stored too, so a third at 1.4 s counts again. Another action in
  // between breaks the pair.
  const bool doubleTap = now - lastInputTime < doubleTapSpeed && lastInputAction == action;
  lastInputAction = action;
  lastInputTime = now;
  return doubleTap;
}

void InputManager::ResetStatics() {
  onDirectionInputEvent.Reset();
  onInputEvent.Reset();
  defendKeyDown = false;
  crouchKeyDown = false;
  // Back to touch as well, so a front end with a keyboard has to set its choice again before the
  // next Init.
  deviceInputType = INPUTTYPE::TOUCHSCREEN;
}

}  // namespace game
