#pragma once
#include "app/replay/InputEvent.h"

namespace app {

// The one way input events enter the runtime, from the devices or from a replay, so both make
// the same platform::Input calls and tell the device tracker the same things.
class InputFeed {
 public:
  static void Apply(const InputEvent& event);
};

}  // namespace app
