/*
 * Clamps each change at its own end: draining 5 from 3 leaves 0, not -2.
 */
#include "combat/Stamina.h"

#include <algorithm>
#include <cmath>

namespace game {

void Stamina::Decrease(float value) { currentValue = std::max(currentValue - std::fabs(value), 0.0f); }

void Stamina::Increase(float value) { currentValue = std::min(currentValue + std::fabs(value), maximumValue); }

}  // namespace game
