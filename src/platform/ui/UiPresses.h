#pragma once
#include "platform/Event.h"

namespace platform {

// Every press of a button or a toggle, whatever pressed it (pointer, submit key, shortcut),
// after the control's own bindings: what a click sound listens to.
struct UiPresses {
  static inline Event<> OnPress;
  static void ResetStatics() { OnPress.Reset(); }
};

}  // namespace platform
