/*
 * Blends start into end along a quarter of a sine or cosine wave. From 0 to 10 at value 0.5,
 * Sinerp gives about 7.07 and Coserp about 2.93.
 */
#include "combat/MathUtilities.h"

#include <algorithm>
#include <cmath>

#include "platform/Math.h"

namespace game {

float MathUtilities::Sinerp(float start, float end, float value) {
  const float fraction = std::max(0.0f, std::sin(value * platform::math::kPi * 0.5f));
  return start + (end - start) * fraction;
}

float MathUtilities::Coserp(float start, float end, float value) {
  const float fraction = std::max(0.0f, 1.0f - std::cos(value * platform::math::kPi * 0.5f));
  return start + (end - start) * fraction;
}

}  // namespace game
