/*
 * Checks the closest-point, overlap and penetration routines on random boxes and capsules. The
 * distance tests compare each result with the smallest of several thousand sampled distances. The
 * penetration test needs no reference answer: it moves one shape by the reported normal and depth,
 * then asks Overlap whether contact ends there and no earlier.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/physics/Intersection.h"

namespace {

using platform::Vector3;
using platform::WorldShape;
namespace intersection = platform::intersection;

// Random shapes checked against a slow, obvious answer: sampling the segment finely.
class PhysicsIntersectionTest : public ::testing::Test {
 protected:
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
  Vector3 Point(float spread) { return {Uniform(-spread, spread), Uniform(-spread, spread), Uniform(-spread, spread)}; }
  WorldShape RandomBox() {
    const Vector3 turn(Uniform(-180, 180), Uniform(-180, 180), Uniform(-180, 180));
    return WorldShape::Box(Point(1), platform::math::Euler(turn),
                           {Uniform(0.1f, 1.5f), Uniform(0.1f, 1.5f), Uniform(0.1f, 1.5f)});
  }
  WorldShape RandomCapsule() {
    const Vector3 p0 = Point(2);
    // Spheres now and then: both ends at one point.
    const Vector3 p1 = Uniform(0, 1) < 0.2f ? p0 : p0 + Point(2);
    return WorldShape::Capsule(p0, p1, Uniform(0.05f, 1.0f));
  }
  static float PointToBox(const Vector3& p, const WorldShape& box) {
    // In the box's own frame the nearest point is a clamp per axis; a point inside clamps to
    // itself and gives 0.
    const Vector3 local = box.ToLocal(p);
    return glm::length(local - glm::clamp(local, -box.halfExtents, box.halfExtents));
  }
  static float PointToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // When both ends are one point, len2 is 0; t then stays 0, which avoids the division and
    // measures to a.
    const float t = len2 > 0 ? platform::math::Clamp01(glm::dot(p - a, ab) / len2) : 0.0f;
    return glm::length(p - (a + ab * t));
  }
  template <typename Fn>
  static float SampledMin(const Vector3& a, const Vector3& b, Fn&& distance) {
    float best = 1e9f;
    for (int i = 0; i <= kSamples; ++i) best = std::min(best, distance(a + (b - a) * (float(i) / kSamples)));
    return best;
  }

  static constexpr int kSamples = 4000;
  std::mt19937 random_{11};
};

TEST_F(PhysicsIntersectionTest, SegmentToBoxDistanceMatchesSampling) {
  for (int n = 0; n < 500; ++n) {
    const WorldShape box = RandomBox();
    const Vector3 a = Point(3), b = Point(3);
    const auto cp = intersection::SegmentBox(a, b, box);
    const float exact = std::sqrt(cp.distanceSquared);
    const float sampled = SampledMin(a, b, [&](const Vector3& p) { return PointToBox(p, box); });
    // The distance changes no faster than the point moves, so the best sample lies at most one
    // sample gap above the true minimum: for a 4-unit segment 4 / 4000 = 0.001, plus rounding.
    const float slack = glm::length(b - a) / kSamples + 1e-4f;
    ASSERT_LE(exact, sampled + 1e-4f) << "case " << n;
    ASSERT_GE(exact, sampled - slack) << "case " << n;
    // The points it names are on the segment and on (or in) the box, that far apart.
    EXPECT_NEAR(PointToSegment(cp.onA, a, b), 0.0f, 1e-4f);
    EXPECT_NEAR(PointToBox(cp.onB, box), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(cp.onA, cp.onB), exact, 1e-4f);
  }
}

TEST_F(PhysicsIntersectionTest, SegmentToSegmentDistanceMatchesSampling) {
  for (int n = 0; n < 500; ++n) {
    const Vector3 a0 = Point(2), b0 = Point(2);
    // Parallel and degenerate pairs now and then.
    const Vector3 a1 = n % 5 == 0 ? a0 : a0 + Point(2);
    // Every seventh b is a multiple of a's direction, hence parallel; at n = 35 a has no length
    // either, so both shrink to points.
    const Vector3 b1 = n % 7 == 0 ? b0 + (a1 - a0) * Uniform(-2, 2) : b0 + Point(2);
    const auto cp = intersection::SegmentSegment(a0, a1, b0, b1);
    const float sampled = SampledMin(a0, a1, [&](const Vector3& p) { return PointToSegment(p, b0, b1); });
    const float exact = std::sqrt(cp.distanceSquared);
    ASSERT_LE(exact, sampled + 1e-4f) << "case " << n;
    ASSERT_GE(exact, sampled - glm::length(a1 - a0) / kSamples - 1e-4f) << "case " << n;
  }
}

TEST_F(PhysicsIntersectionTest, PushingOutAlongThePenetrationLeavesShapesJustTouching) {
  int tested = 0;
  for (int n = 0; n < 3000; ++n) {
    // The remainders by 2 and 3 repeat every six cases and cover all four pairings: n = 3 is box
    // against box, n = 2 capsule against capsule.
    const WorldShape fixed = n % 2 ? RandomBox() : RandomCapsule();
    WorldShape moving = n % 3 ? RandomCapsule() : RandomBox();
    Vector3 normal;
    float depth;
    const bool penetrating = intersection::Penetration(moving, fixed, normal, depth);
    if (!penetrating) continue;
    ++tested;
    ASSERT_TRUE(intersection::Overlap(moving, fixed)) << "case " << n;
    ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f) << "case " << n;
    moving.Translate(normal * (depth + 1e-3f));
    ASSERT_FALSE(intersection::Overlap(moving, fixed)) << "case " << n << " still overlaps after the push";
    // The net push is now depth - 0.001, so the shapes must overlap again by a hair.
    moving.Translate(normal * -2e-3f);
    EXPECT_TRUE(intersection::Overlap(moving, fixed)) << "case " << n << " was pushed further than needed";
  }
  // Pairs that start apart are skipped, so without this count a Penetration that found nothing
  // would pass.
  EXPECT_GT(tested, 1000);
}

}  // namespace
