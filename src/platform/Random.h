#pragma once
#include <cstdint>
#include <random>

namespace platform {

// One seedable generator for the whole game, so a seeded headless run repeats exactly.
class Random {
 public:
  static void InitState(uint32_t seed);
  // Integers in [min, max); returns min when the range is empty.
  static int Range(int min, int max);
  // Floats in [min, max].
  static float Range(float min, float max);
  // A float in [0, 1].
  static float Value() { return Range(0.0f, 1.0f); }

 private:
  static std::mt19937& Engine();
};

}  // namespace platform
