#pragma once
#include "platform/Component.h"
#include "platform/Event.h"

namespace game {

// Sits on the fight's pause button: when the window loses the focus or is minimised while the
// fight runs, it presses the button, so the fight waits on the pause screen until the player
// resumes it.
class PauseOnFocusLoss : public platform::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnFocusLost();
  platform::Subscription focusLost_;
};

}  // namespace game
