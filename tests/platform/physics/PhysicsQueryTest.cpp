/*
 * Checks what overlap, check and ray queries find in small scenes with known geometry. The first
 * fixture builds four turned or scaled colliders and runs a table of queries against them, each
 * placed a little inside or outside the point of contact; Run gives the colliders found and Check
 * the yes-or-no answer, and the two must agree. The second fixture starts empty, and its tests
 * build their own objects to cover layers, triggers, switching off, destruction, movement and
 * bounds. Whether a frame or a sync runs between a change and the query is part of what those
 * tests check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "PhysicsFixture.h"

namespace {

using platform::CapsuleCollider;
using platform::Collider;
using platform::GameObject;
using platform::Layers;
using platform::Physics;
using platform::QueryTriggerInteraction;
using platform::RaycastHit;
using platform::Vector3;
using platform::math::Euler;

// The sine and cosine of 45 degrees, so kUx and kUy have length 1 and a multiple of either is a
// distance in world units.
constexpr float kDiag = 0.70710678f;
// Axes of the tilted box (turned 45 degrees about z).
const Vector3 kUx(kDiag, kDiag, 0.0f);
const Vector3 kUy(-kDiag, kDiag, 0.0f);

// Four colliders far apart, each turned and/or scaled so that a wrong transform shows.
enum Target { TiltedBox, ScaledBall, LyingCapsule, ChildBox };
const Vector3 kTiltedBox(10.0f, 2.0f, 0.0f);
const Vector3 kBall(-5.0f, 2.0f, 2.0f);      // world centre of the ball (radius 1)
const Vector3 kChildBox(3.0f, 0.0f, 10.0f);  // world centre of the child box (half 1.5 x 0.5 x 0.5)

// One record for all four query kinds, so that a single table can hold them; kind decides how the
// other fields are read. The helpers below fill it by position, so the order of the fields
// matters.
struct Query {
  enum Kind { Box, Sphere, Capsule, Ray } kind;
  Vector3 a{0.0f};      // centre, point0 or ray origin
  Vector3 b{0.0f};      // half extents, point1 or ray direction
  float radius = 0.0f;  // or the ray's length
  Vector3 euler{0.0f};
};

Query SphereAt(const Vector3& c, float r) { return {Query::Sphere, c, {}, r}; }
// The 0.0f fills the unused radius, since euler comes after it in Query.
Query BoxAt(const Vector3& c, const Vector3& half, const Vector3& euler = Vector3(0.0f)) {
  return {Query::Box, c, half, 0.0f, euler};
}
Query CapsuleAt(const Vector3& p0, const Vector3& p1, float r) { return {Query::Capsule, p0, p1, r}; }
Query RayFrom(const Vector3& origin, const Vector3& dir, float length) { return {Query::Ray, origin, dir, length}; }

// A row of the table. When distance or normal is left out, that check is skipped, so rows for
// overlaps and misses can end at hit.
struct Case {
  const char* label;
  Target target;
  Query query;
  bool hit;
  std::optional<float> distance = std::nullopt;  // rays: where the hit must be
  std::optional<Vector3> normal = std::nullopt;
};

class PhysicsQueryTest : public testing_support::PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // size 1 scaled (2,1,1): half extents (1, 0.5, 0.5) along the turned axes
    targets_[TiltedBox] = &Object("TiltedBox", kTiltedBox, {0, 0, 45}, {2, 1, 1}).AddComponent<platform::BoxCollider>();
    auto& ball = Object("ScaledBall", {-5, 1, 2}, {0, 0, 0}, {2, 2, 2}).AddComponent<platform::SphereCollider>();
    // The offset is scaled too: 0.5 * 2 lifts the centre by 1, from y = 1 to the y = 2 of kBall.
    ball.center = {0, 0.5f, 0};
    ball.radius = 0.5f;
    targets_[ScaledBall] = &ball;
    // Along local x, turned to lie along world -z; scale 2 across doubles the radius to 0.5:
    // end-cap centres at z = -0.5 and -1.5, tips at z = 0 and -2.
    auto& capsule = Object("LyingCapsule", {20, 0, -1}, {0, 90, 0}, {1, 2, 2}).AddComponent<CapsuleCollider>();
    capsule.direction = CapsuleCollider::Direction::X;
    capsule.radius = 0.25f;
    capsule.height = 2.0f;
    targets_[LyingCapsule] = &capsule;
    // The parent turns local z onto world x and stretches it 3 times.
    GameObject& parent = Object("Parent", {0, 0, 10}, {0, 90, 0}, {1, 1, 3});
    GameObject& child = scene().CreateGameObject("ChildBox", &parent.transform());
    // One unit along the parent's z becomes 3 units along world x, which puts the child at (3, 0,
    // 10), the value of kChildBox. The same stretch turns its half size of 0.5 into 1.5.
    child.transform().SetLocalPosition({0, 0, 1});
    targets_[ChildBox] = &child.AddComponent<platform::BoxCollider>();
    Frames(1);
  }

  // Everything the query finds, or for a ray the collider it stops at.
  std::vector<Collider*> Run(const Query& q, RaycastHit* hit) {
    switch (q.kind) {
      case Query::Box: return Physics::OverlapBox(q.a, q.b, Euler(q.euler));
      case Query::Sphere: return Physics::OverlapSphere(q.a, q.radius);
      case Query::Capsule: return Physics::OverlapCapsule(q.a, q.b, q.radius);
      case Query::Ray:
        // A ray reports a single collider, so it is wrapped in a list and can be compared in the
        // same way as an overlap result.
        if (Physics::Raycast(q.a, q.b, q.radius, Physics::AllLayers, hit)) return {hit->collider};
        return {};
    }
    // Reached only if kind holds none of the enumerators.
    return {};
  }
  // Asks the same question as Run through the calls that return only a bool, so that a difference
  // between the two sets of functions shows up.
  bool Check(const Query& q) {
    switch (q.kind) {
      case Query::Box: return Physics::CheckBox(q.a, q.b, Euler(q.euler));
      case Query::Sphere: return Physics::CheckSphere(q.a, q.radius);
      case Query::Capsule: return Physics::CheckCapsule(q.a, q.b, q.radius);
      case Query::Ray: return Physics::Raycast(q.a, q.b, q.radius);
    }
    return false;
  }

  // Indexed by Target, so a new enumerator needs a larger array. The pointers only identify the
  // components, which belong to their game objects.
  Collider* targets_[4] = {};
};

TEST_F(PhysicsQueryTest, EachQueryShapeAgainstEachColliderShapeHitsAndJustMisses) {
  // Centre of the cap nearer to z = 0; the tip lies one radius, 0.5, further on.
  const Vector3 lyingEnd(20, 0, -0.5f);
  // Rows come mostly in pairs on either side of the exact contact distance. A sphere of radius 0.3
  // meets the box face 0.5 out at 0.8, so 0.79 hits and 0.81 misses; the cube's edge meets the
  // stretched end at 1 + 0.2 * 1.414 = 1.283, between 1.27 and 1.30. A new row should keep its
  // margin well above float rounding and stay clear of the other three colliders.
  const Case cases[] = {
      // A turned, stretched box: its face along kUy lies 0.5 out, along kUx 1.0 out.
      {"sphere touching the box's turned face", TiltedBox, SphereAt(kTiltedBox + kUy * 0.79f, 0.3f), true},
      {"sphere just off the box's turned face", TiltedBox, SphereAt(kTiltedBox + kUy * 0.81f, 0.3f), false},
      // An upright cube reaches 0.2 * sqrt(2) along kUx with its edge.
      {"cube edge into the stretched end", TiltedBox, BoxAt(kTiltedBox + kUx * 1.27f, Vector3(0.2f)), true},
      {"cube edge short of the stretched end", TiltedBox, BoxAt(kTiltedBox + kUx * 1.30f, Vector3(0.2f)), false},
      {"capsule across the stretched end", TiltedBox,
       CapsuleAt(kTiltedBox + kUx * 1.19f + Vector3(0, 0, -1), kTiltedBox + kUx * 1.19f + Vector3(0, 0, 1), 0.2f),
       true},
      {"capsule just past the stretched end", TiltedBox,
       CapsuleAt(kTiltedBox + kUx * 1.21f + Vector3(0, 0, -1), kTiltedBox + kUx * 1.21f + Vector3(0, 0, 1), 0.2f),
       false},
      {"ray onto the stretched end", TiltedBox, RayFrom(kTiltedBox + kUx * 3.0f, -kUx, 2.05f), true, 2.0f, kUx},
      {"ray stopping short of the end", TiltedBox, RayFrom(kTiltedBox + kUx * 3.0f, -kUx, 1.95f), false},
      {"ray passing over the turned face", TiltedBox, RayFrom(kTiltedBox + kUx * 3.0f + kUy * 0.52f, -kUx, 10.0f),
       false},

      // A ball of radius 1 (0.5 scaled by 2) around an offset centre.
      {"ball against a box turned to point an edge at it", ScaledBall,
       BoxAt(kBall + Vector3(1.70f, 0, 0), Vector3(0.5f), {0, 45, 0}), true},
      {"ball just short of the turned box's edge", ScaledBall,
       BoxAt(kBall + Vector3(1.72f, 0, 0), Vector3(0.5f), {0, 45, 0}), false},
      {"ball against a sphere", ScaledBall, SphereAt(kBall + Vector3(0, 0, 1.49f), 0.5f), true},
      {"ball just off a sphere", ScaledBall, SphereAt(kBall + Vector3(0, 0, 1.51f), 0.5f), false},
      {"ball beside an upright capsule", ScaledBall,
       CapsuleAt(kBall + Vector3(1.2f, -1, 0), kBall + Vector3(1.2f, 1, 0), 0.21f), true},
      {"ball just clear of an upright capsule", ScaledBall,
       CapsuleAt(kBall + Vector3(1.2f, -1, 0), kBall + Vector3(1.2f, 1, 0), 0.19f), false},
      {"ray down onto the ball's rim", ScaledBall, RayFrom(kBall + Vector3(0.99f, 5, 0), {0, -1, 0}, 10.0f), true,
       5.0f - std::sqrt(1.0f - 0.99f * 0.99f)},
      {"ray down past the ball's rim", ScaledBall, RayFrom(kBall + Vector3(1.01f, 5, 0), {0, -1, 0}, 10.0f), false},

      // A capsule lying along z with radius 0.5.
      {"sphere at the capsule's tip", LyingCapsule, SphereAt({20, 0, 0.3f}, 0.31f), true},
      {"sphere just beyond the tip", LyingCapsule, SphereAt({20, 0, 0.3f}, 0.29f), false},
      {"box resting into the capsule's side", LyingCapsule, BoxAt({20, 0.69f, -1}, Vector3(0.2f)), true},
      {"box just above the capsule's side", LyingCapsule, BoxAt({20, 0.71f, -1}, Vector3(0.2f)), false},
      {"crossing capsule over the side", LyingCapsule, CapsuleAt({19, 0.8f, -1}, {21, 0.8f, -1}, 0.31f), true},
      {"crossing capsule just clear", LyingCapsule, CapsuleAt({19, 0.8f, -1}, {21, 0.8f, -1}, 0.29f), false},
      {"ray onto the tip", LyingCapsule, RayFrom({20, 0, 5}, {0, 0, -1}, 5.01f), true, 5.0f, Vector3(0, 0, 1)},
      {"ray stopping short of the tip", LyingCapsule, RayFrom({20, 0, 5}, {0, 0, -1}, 4.99f), false},
      {"ray grazing the side", LyingCapsule, RayFrom({25, 0.49f, -1}, {-1, 0, 0}, 10.0f), true,
       5.0f - std::sqrt(0.25f - 0.49f * 0.49f)},
      {"ray over the side", LyingCapsule, RayFrom({25, 0.51f, -1}, {-1, 0, 0}, 10.0f), false},
      {"ray along the capsule's axis", LyingCapsule, RayFrom(lyingEnd + Vector3(0, 0, 3), {0, 0, -1}, 10.0f), true,
       2.5f},

      // Child of a turned, stretched parent: half 1.5 along world x, 0.5 along z.
      {"sphere at the child's stretched end", ChildBox, SphereAt(kChildBox + Vector3(1.69f, 0, 0), 0.2f), true},
      {"sphere past the child's stretched end", ChildBox, SphereAt(kChildBox + Vector3(1.71f, 0, 0), 0.2f), false},
      {"sphere at the child's narrow side", ChildBox, SphereAt(kChildBox + Vector3(1.2f, 0, 0.69f), 0.2f), true},
      {"sphere past the child's narrow side", ChildBox, SphereAt(kChildBox + Vector3(1.2f, 0, 0.71f), 0.2f), false},
      {"ray down onto the child", ChildBox, RayFrom(kChildBox + Vector3(-1.4f, 3, 0.4f), {0, -2, 0}, 5.0f), true, 2.5f,
       Vector3(0, 1, 0)},
      {"ray down beside the child", ChildBox, RayFrom(kChildBox + Vector3(-1.6f, 3, 0.4f), {0, -2, 0}, 5.0f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RaycastHit hit;
    const std::vector<Collider*> found = Run(c.query, &hit);
    if (c.hit) {
      // Comparing whole lists also proves that none of the other colliders was found and that the
      // target is not listed twice.
      ASSERT_EQ(found, std::vector<Collider*>{targets_[c.target]});
    } else {
      EXPECT_TRUE(found.empty()) << "found " << (found.empty() ? "" : found[0]->gameObject().name());
    }
    EXPECT_EQ(Check(c.query), c.hit);
    if (c.distance) {
      EXPECT_NEAR(hit.distance, *c.distance, 1e-4f);
      // Distances are in world units even if the direction is not of length 1. The ray down onto
      // the child points along (0, -2, 0) from y = 3 and meets the top at y = 0.5, so 2.5 is
      // expected, not 1.25.
      const Vector3 direction = glm::normalize(c.query.b);
      const Vector3 expectedPoint = c.query.a + direction * *c.distance;
      EXPECT_NEAR(glm::distance(hit.point, expectedPoint), 0.0f, 1e-4f);
    }
    if (c.normal) {
      EXPECT_NEAR(glm::distance(hit.normal, *c.normal), 0.0f, 1e-4f);
    }
  }
}

TEST_F(PhysicsQueryTest, RaysStartingInsideAColliderIgnoreItAndFindWhatLiesBeyond) {
  // The top of the floor is at -3 + 0.5 = -2.5, and the ray starts at y = 2 in the middle of the
  // tilted box, hence the 4.5 below. A hit on the box itself would give another collider.
  auto& floor = Box("Floor", {10, -3, 0}, {4, 1, 4});
  Frames(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kTiltedBox, {0, -1, 0}, 20.0f, Physics::AllLayers, &hit));
  EXPECT_EQ(hit.collider, &floor);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  // From inside the ball, nothing else lies below it.
  EXPECT_FALSE(Physics::Raycast(kBall, {0, -1, 0}, 20.0f));
}

TEST_F(PhysicsQueryTest, RaysOfAnyLengthAndDirectionAndBadInputs) {
  EXPECT_TRUE(Physics::Raycast(kBall + Vector3(0, 500, 0), {0, -1, 0}));  // endless by default
  // The direction is longer than 1 and runs diagonally through the ball's centre, 4.24 units away.
  EXPECT_TRUE(Physics::Raycast(kBall + Vector3(-3, 3, 0), {1, -1, 0}, 10.0f));
  // From here on the input is unusable: no direction, a negative length or size, NaN or infinity.
  // Each must count as finding nothing, although every one of these queries is aimed at or placed
  // on the ball.
  EXPECT_FALSE(Physics::Raycast(kBall + Vector3(0, 3, 0), {0, 0, 0}, 10.0f));
  EXPECT_FALSE(Physics::Raycast(kBall + Vector3(0, 3, 0), {0, -1, 0}, -1.0f));
  EXPECT_FALSE(Physics::Raycast(Vector3(NAN), {0, -1, 0}, 10.0f));
  EXPECT_TRUE(Physics::OverlapSphere(kBall, -1.0f).empty());
  EXPECT_TRUE(Physics::OverlapSphere(Vector3(NAN), 1.0f).empty());
  EXPECT_TRUE(Physics::OverlapBox(kBall, Vector3(-1.0f)).empty());
  EXPECT_FALSE(Physics::CheckCapsule(kBall, kBall, std::numeric_limits<float>::infinity()));
}

// Starts without the four targets above, so each test can count on finding only what it created.
class PhysicsFilterTest : public testing_support::PhysicsTest {};

TEST_F(PhysicsFilterTest, LayerMasksPickWhichCollidersAQueryFinds) {
  Object("Hero", {0, 0, 0}, {}, Vector3(1.0f), Layers::Player).AddComponent<platform::SphereCollider>();
  Object("Punk", {0, 0, 0}, {}, Vector3(1.0f), Layers::Enemy).AddComponent<platform::SphereCollider>();
  Object("Street", {0, -1, 0}, {}, Vector3(1.0f), Layers::Environment).AddComponent<platform::BoxCollider>();
  Frames(1);
  using List = std::vector<std::string>;
  // The lists are compared in order, so these checks also hold the results to the order in which
  // the objects were created. The street's top at y = -0.5 is within reach of the sphere of radius
  // 1.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.0f, Layers::Mask(Layers::Enemy))), List{"Punk"});
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.0f, Layers::GetMask({"Player", "Environment"}))),
            (List{"Hero", "Street"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), (List{"Hero", "Punk", "Street"}));
  // An empty mask matches no layer; it does not stand for all of them.
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.0f, 0).empty());
  EXPECT_FALSE(Physics::CheckCapsule({0, 0, 0}, {0, 1, 0}, 0.5f, Layers::Mask(Layers::UI)));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, Layers::Mask(Layers::Environment), &hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Street");
  // The ray passes through both balls on its way, since the mask leaves out their layers.
  EXPECT_NEAR(hit.point.y, -0.5f, 1e-5f);
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, Physics::AllLayers, &hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Hero");  // both balls are met at once: the first registered wins
}

TEST_F(PhysicsFilterTest, TriggersAreFoundUnlessTheQueryIgnoresThem) {
  auto& pickup = Object("Pickup", {0, 0, 0}).AddComponent<platform::BoxCollider>();
  pickup.isTrigger = true;
  Frames(1);
  // Without the last argument, a query includes triggers.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f), std::vector<Collider*>{&pickup});
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Ignore).empty());
  EXPECT_TRUE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, 5.0f));
  EXPECT_FALSE(
      Physics::Raycast({0, 3, 0}, {0, -1, 0}, 5.0f, Physics::AllLayers, nullptr, QueryTriggerInteraction::Ignore));
}

TEST_F(PhysicsFilterTest, InactiveDisabledAndDestroyedCollidersAreNeverFound) {
  GameObject& crate = Object("Crate", {0, 0, 0});
  auto& box = crate.AddComponent<platform::BoxCollider>();
  GameObject& parent = Object("Gang", {5, 0, 0});
  GameObject& member = scene().CreateGameObject("Member", &parent.transform());
  member.AddComponent<platform::SphereCollider>();
  Frames(1);
  // Asks afresh on each call. The crate is at x = 0 and the member at x = 5, so each can be
  // checked without the other.
  const auto at = [](float x) { return Physics::OverlapSphere({x, 0, 0}, 0.1f); };
  ASSERT_EQ(at(0).size(), 1u);
  ASSERT_EQ(at(5).size(), 1u);

  crate.SetActive(false);
  // Only the parent is switched off; the member must disappear with it. No frame runs before the
  // checks, so the change has to count at once.
  parent.SetActive(false);
  EXPECT_TRUE(at(0).empty());
  EXPECT_TRUE(at(5).empty());
  EXPECT_FALSE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, 5.0f));
  crate.SetActive(true);
  parent.SetActive(true);
  EXPECT_EQ(at(0).size(), 1u);
  EXPECT_EQ(at(5).size(), 1u);

  // Switches off the collider alone while its object stays active.
  box.SetEnabled(false);
  EXPECT_TRUE(at(0).empty());
  box.SetEnabled(true);
  EXPECT_EQ(at(0).size(), 1u);

  scene().Destroy(&crate);
  EXPECT_TRUE(at(0).empty());  // on its way out already
  // The answer must stay the same once a frame has run after the destruction. Neither crate nor
  // box is used from here on.
  Frames(1);
  EXPECT_TRUE(at(0).empty());
  EXPECT_EQ(at(5).size(), 1u);
}

TEST_F(PhysicsFilterTest, QueriesFollowObjectsThatMove) {
  GameObject& crate = Object("Crate", {0, 0, 0});
  crate.AddComponent<platform::BoxCollider>();
  Frames(1);
  crate.transform().SetPosition({40, 0, 0});
  // The frame lets the queries take up the crate's new position.
  Frames(1);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).empty());
  EXPECT_EQ(Physics::OverlapSphere({40, 0, 0}, 0.1f).size(), 1u);

  // Spawned and put in place within one step: found where it was put.
  GameObject& spawned = Object("Spawned", {0, 0, 0});
  spawned.AddComponent<platform::SphereCollider>();
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
  // The query above has already found the ball at the origin, so this checks that its first
  // position is not kept. No frame or sync comes between.
  spawned.transform().SetPosition({-20, 0, 0});
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).empty());
  EXPECT_EQ(Physics::OverlapSphere({-20, 0, 0}, 0.1f).size(), 1u);

  // A teleport within the same step shows after a sync.
  crate.transform().SetPosition({10, 0, 0});
  Physics::SyncTransforms();
  EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 0.1f).size(), 1u);
  // The sync must also clear the place the crate left, not just add the new one.
  EXPECT_TRUE(Physics::OverlapSphere({40, 0, 0}, 0.1f).empty());
}

TEST_F(PhysicsFilterTest, BoundsFollowTheTransform) {
  // No frame runs in this test: bounds are read straight after the fields and the transform are
  // set.
  auto& box = Object("Crate", {1, 2, 3}, {0, 0, 90}, {2, 1, 1}).AddComponent<platform::BoxCollider>();
  box.size = {1, 3, 4};
  const platform::Bounds b = box.bounds();
  // Scaled to 2 x 3 x 4, then x and y swap places.
  EXPECT_NEAR(glm::distance(b.center, Vector3(1, 2, 3)), 0.0f, 1e-5f);
  // Extents are half sizes: 2 x 3 x 4 becomes 3 x 2 x 4 after the turn, and half of that is (1.5,
  // 1, 2).
  EXPECT_NEAR(glm::distance(b.extents, Vector3(1.5f, 1, 2)), 0.0f, 1e-5f);
  // The far corner is at (2.5, 3, 5). This point is 0.1 inside it on each axis, and the next two
  // are 0.1 outside on y and on z.
  EXPECT_TRUE(b.Contains({2.4f, 2.9f, 4.9f}));
  EXPECT_FALSE(b.Contains({1, 3.1f, 3}));
  EXPECT_FALSE(b.Contains({1, 2, 5.1f}));
  // Touching counts as intersecting. The second argument is a full size, so the other box begins
  // at 5.5 - 0.5 = 5, just where this one ends; centred at 5.6, it begins at 5.1 and misses.
  EXPECT_TRUE(b.Intersects(platform::Bounds({1, 2, 5.5f}, {1, 1, 1})));
  EXPECT_FALSE(b.Intersects(platform::Bounds({1, 2, 5.6f}, {1, 1, 1})));

  GameObject& unit = Object("Unit", {0, 0, 0});
  auto& capsule = unit.AddComponent<CapsuleCollider>();
  capsule.center = {0, 0.9f, 0};
  capsule.radius = 0.3f;
  capsule.height = 1.8f;
  EXPECT_NEAR(capsule.bounds().extents.y, 0.9f, 1e-5f);
  EXPECT_NEAR(capsule.bounds().extents.x, 0.3f, 1e-5f);
  // A height of 0.2 is less than the diameter of 0.6, so the capsule becomes a ball and reaches
  // 0.3 up and down rather than 0.1.
  capsule.height = 0.2f;  // never shorter than its diameter
  EXPECT_NEAR(capsule.bounds().extents.y, 0.3f, 1e-5f);
}

}  // namespace
