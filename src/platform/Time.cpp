/*
 * Puts every clock, counter and scale back to the starting value declared in the header.
 */
#include "platform/Time.h"

namespace platform {

void Time::Reset() {
  time_ = 0.0;
  deltaTime_ = 0.0f;
  fixedDeltaTime_ = 0.02f;
  fixedTime_ = 0.0;
  timeScale_ = 1.0f;
  unscaledDeltaTime_ = 0.0f;
  unscaledTime_ = 0.0;
  fixedStepCount_ = 0;
  frameCount_ = 0;
  inFixedStep_ = false;
}

}  // namespace platform
