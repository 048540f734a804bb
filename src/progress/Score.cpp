/*
 * Changes the run's points without overflow: each sum or doubling is computed in 64 bits and then
 * clamped, so 2000000000 doubled becomes 2147483647.
 */
#include "progress/Score.h"

#include <cstdint>
#include <limits>

namespace game {
namespace {
int32_t Saturate(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}
}  // namespace

void Score::AddPoints(int32_t amount) { points = Saturate(static_cast<int64_t>(points) + amount); }

void Score::DoubleScore() { points = Saturate(static_cast<int64_t>(points) * 2); }

}  // namespace game
