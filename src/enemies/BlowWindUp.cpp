/*
 * Times a blow: seconds until its clip strikes, and the share of the wind-up already run.
 */
#include "enemies/BlowWindUp.h"

#include <algorithm>

#include "combat/UnitAnimator.h"
#include "platform/animation/AnimatorController.h"

namespace game {

float BlowWindUp::Progress(float now) const {
  const float length = hitTime - startTime;
  // Negated so that a NaN length also counts as finished.
  if (!(length > 0.0f)) return 1.0f;
  return std::clamp((now - startTime) / length, 0.0f, 1.0f);
}

double BlowWindUp::Seconds(const platform::AnimatorController& controller, int triggerId) {
  return controller.SecondsToEvent(controller.StateAfterTrigger(triggerId), UnitAnimator::kHitEvent);
}

}  // namespace game
