#include "platform/Random.h"

namespace platform {

std::mt19937& Random::Engine() {
  static std::mt19937 engine(5489u);
  return engine;
}

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(Engine());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // Map a 32-bit draw onto the closed interval so both ends can come out.
  const double unit = static_cast<double>(Engine()()) / static_cast<double>(std::mt19937::max());
  return static_cast<float>(min + (max - min) * unit);
}

}  // namespace platform
