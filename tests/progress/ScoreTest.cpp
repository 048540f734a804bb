/*
 * Checks that doubling and adding points stop at the 32-bit maximum.
 */
#include <gtest/gtest.h>

#include <limits>

#include "progress/Score.h"

namespace {

TEST(ScoreTest, AddsAndDoublesWithoutWrappingNegative) {
  struct Case {
    int32_t start;
    int32_t expected;
  };
  const int32_t max = std::numeric_limits<int32_t>::max();
  // max / 2 + 1 is 1073741824; doubled, it would be one past max, so it must clamp.
  const Case doubles[] = {{38, 76}, {0, 0}, {1250, 2500}, {max / 2 + 1, max}, {max, max}};
  for (const auto& c : doubles) {
    game::Score s;
    s.points = c.start;
    s.DoubleScore();
    EXPECT_EQ(s.points, c.expected) << c.start;
  }
  game::Score s;
  EXPECT_EQ(s.points, 0);
  s.AddPoints(4);
  s.AddPoints(max);
  EXPECT_EQ(s.points, max);
}

}  // namespace
