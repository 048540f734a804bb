#pragma once
#include <cstdint>

namespace game {

// The run's points: grows with every kill, may be doubled after the run, credited as coins.
class Score {
 public:
  int32_t points = 0;

  void AddPoints(int32_t amount);
  // Saturates at the largest 32-bit value instead of wrapping negative.
  void DoubleScore();
};

}  // namespace game
