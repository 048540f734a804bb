/*
 * Turns each InputEvent into calls on platform::Input and tells InputDeviceTracker which device
 * the player is using. Both the input state and the device choice are updated within one Apply
 * call.
 */
#include "app/replay/InputFeed.h"

#include "app/input/InputDeviceTracker.h"
#include "platform/input/Input.h"
#include "platform/input/InputNames.h"

namespace app {
namespace {

bool PadSteering() {
  return platform::Input::GetAxis(platform::axes::kHorizontal) != 0.0f ||
         platform::Input::GetAxis(platform::axes::kVertical) != 0.0f;
}

}  // namespace

void InputFeed::Apply(const InputEvent& e) {
  using platform::Input;
  switch (e.kind) {
    case InputEvent::Kind::Key:
      Input::SetKey(e.key, e.down);
      InputDeviceTracker::Note(InputDevice::Keyboard);
      break;
    case InputEvent::Kind::PadButton:
      Input::SetKey(e.key, e.down);
      // A release is not noted, so letting go of a pad button after moving to the keyboard does
      // not switch the device back.
      if (e.down) InputDeviceTracker::Note(InputDevice::Gamepad);
      break;
    case InputEvent::Kind::PadAxis: {
      // The steering state must be read before SetAxis. If the axes read 0, then 0.4, then 0.7,
      // the first change notes the gamepad and the second does not.
      const bool wasSteering = PadSteering();
      Input::SetAxis(e.axis, e.value);
      if (PadSteering() && !wasSteering) InputDeviceTracker::Note(InputDevice::Gamepad);
      break;
    }
    case InputEvent::Kind::PointerDown:
    case InputEvent::Kind::PointerUp: {
      const bool down = e.kind == InputEvent::Kind::PointerDown;
      Input::SetPointer(e.position, down);
      // A press also counts as Mouse0, so code that polls keys sees it.
      Input::SetKey(platform::KeyCode::Mouse0, down);
      InputDeviceTracker::Note(InputDevice::Pointer);
      break;
    }
    case InputEvent::Kind::PointerMove:
      Input::MovePointer(e.position);
      InputDeviceTracker::Note(InputDevice::Pointer);  // reaching for the on-screen controls
      break;
  }
}

}  // namespace app
