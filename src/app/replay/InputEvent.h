#pragma once
#include <string>

#include "platform/Math.h"
#include "platform/input/KeyCode.h"

namespace app {

// One input event as it enters the runtime, at the frame it arrives in (frames counted from the
// start of the run: the number of frames already run when it came).
struct InputEvent {
  enum class Kind { Key, PadButton, PadAxis, PointerDown, PointerUp, PointerMove };

  long frame = 0;
  Kind kind = Kind::Key;
  platform::KeyCode key = platform::KeyCode::None;  // Key and PadButton
  bool down = false;                                // Key and PadButton
  std::string axis;                                 // PadAxis: the runtime's axis name
  float value = 0.0f;                               // PadAxis, in [-1, 1]
  platform::Vector2 position{0.0f};                 // pointer events, canvas pixels
};

}  // namespace app
