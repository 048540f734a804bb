#pragma once
#include <string>
#include <vector>

#include "combat/BUTTONSTATE.h"
#include "combat/CallbackResponse.h"
#include "combat/INPUTTYPE.h"
#include "combat/Initializable.h"
#include "combat/InputControl.h"
#include "combat/Lockable.h"
#include "combat/VerticalSteer.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace game {

// Turns keys, joypad buttons and axes, and the on-screen controls into the game's two input
// channels: named actions with a button state, and a direction with a double-tap flag. The
// channels and the defend flag are class-wide; consumers listen to them and never look at
// devices.
class InputManager : public platform::Component, public Initializable, public Lockable {
 public:
  using DirectionInputEvent = platform::Event<platform::Vector2, bool, VerticalSteer>;
  using InputEvent = platform::Event<const std::string&, BUTTONSTATE, const ResponseCallback&>;

  INPUTTYPE inputType = INPUTTYPE::KEYBOARD;
  std::vector<InputControl> keyBoardControls;
  std::vector<InputControl> joypadControls;
  float doubleTapSpeed = 0.3f;
  float lastInputTime = 0.0f;
  std::string lastInputAction;
  static inline DirectionInputEvent onDirectionInputEvent;
  static inline InputEvent onInputEvent;
  static inline bool defendKeyDown = false;
  // Held like Defend: a release lost while locked is made good by the next poll.
  static inline bool crouchKeyDown = false;
  float doubleTapTime = 0.0f;
  bool locked = false;
  bool forceJoypad = false;
  // The player's choice: straight Up on the keys jumps and straight Down crouches, as the stick
  // does. Off, the keys' Up and Down walk in depth. Taken from the settings at Init.
  bool keysJumpAndCrouch = false;

  // The type Init picks when the joypad is not forced: touch on a phone. Front ends that offer
  // a keyboard set KEYBOARD before the level starts.
  static inline INPUTTYPE deviceInputType = INPUTTYPE::TOUCHSCREEN;

  void Deserialize(platform::FieldReader& fields) override;
  void Update() override;

  void Init(InputManager* inputManager) override;
  void Lock() override { locked = true; }
  void Unlock() override { locked = false; }

  static void DirectionEvent(const platform::Vector2& dir, bool doubleTapActive,
                             VerticalSteer steer = VerticalSteer::JumpAndCrouch);
  // The path of every on-screen control; dropped while locked.
  void OnTouchScreenInputEvent(const std::string& action, BUTTONSTATE buttonState,
                               const ResponseCallback& callback = {});
  // A second press of the same action within doubleTapSpeed seconds of game time.
  bool DetectDoubleTap(const std::string& action);

  static void ResetStatics();

 private:
  void KeyboardControls();
  void JoypadControls();
  // Several bindings may share "Defend"; any of them held holds it.
  static void UpdateDefendKey(bool held, bool& seenThisPoll);
  // Like the joypad's stick: a diagonal is as long as a straight push, so its y stays below the
  // jump and crouch thresholds.
  static platform::Vector2 Normalised(platform::Vector2 dir);
};

}  // namespace game
