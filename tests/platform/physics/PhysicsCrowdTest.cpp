#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "PhysicsFixture.h"
#include "platform/physics/Intersection.h"

namespace {

using platform::Collider;
using platform::Physics;
using platform::RaycastHit;
using platform::Vector3;
using platform::WorldShape;
namespace intersection = platform::intersection;

// A crowded street checked against the plain answer: every collider tested one by one.
class PhysicsCrowdTest : public testing_support::PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Ground();
    // The remainders of i mix the properties: i % 4 picks the shape, i % 6 the layer, i % 5 the
    // triggers and i % 7 the bodies. For example, i = 35 is a capsule on layer 5 that is a trigger
    // and has a body.
    for (int i = 0; i < 400; ++i) {
      const Vector3 at(Uniform(0, 60), Uniform(0, 3), Uniform(-3, 3));
      const Vector3 turn(Uniform(-180, 180), Uniform(-180, 180), Uniform(-180, 180));
      const Vector3 scale(Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2));
      platform::GameObject& o = Object("C" + std::to_string(i), at, turn, scale, i % 6);
      Collider* c = nullptr;
      switch (i % 4) {
        case 0: {
          auto& box = o.AddComponent<platform::BoxCollider>();
          box.size = {Uniform(0.1f, 1.5f), Uniform(0.1f, 1.5f), Uniform(0.1f, 1.5f)};
          c = &box;
          break;
        }
        case 1:
          c = &o.AddComponent<platform::SphereCollider>();
          static_cast<platform::SphereCollider*>(c)->radius = Uniform(0.05f, 0.8f);
          break;
        // Takes remainders 2 and 3, so half of the crowd are capsules.
        default: {
          auto& capsule = o.AddComponent<platform::CapsuleCollider>();
          capsule.radius = Uniform(0.1f, 0.5f);
          capsule.height = Uniform(0.2f, 3.0f);
          capsule.direction = static_cast<platform::CapsuleCollider::Direction>(i % 3);
          c = &capsule;
        }
      }
      c->isTrigger = i % 5 == 0;
      if (i % 7 == 0) o.AddComponent<platform::Rigidbody>().useGravity = false;
    }
    // A long wall that covers many grid cells.
    Box("Wall", {30, 1, -3.5f}, {60, 2, 0.5f});
    // One step runs after the colliders get their final sizes. The tests do not step again, so
    // positions hold still between a query and its check.
    Steps(1);
  }
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

  // Results are compared as whole vectors, so the order counts too: a query has to list colliders
  // in the order FindObjectsOfType gives them.
  std::vector<Collider*> Everything(const WorldShape& shape, int mask) const {
    std::vector<Collider*> out;
    for (Collider* c : scene().FindObjectsOfType<Collider>()) {
      if ((mask >> c->gameObject().layer()) & 1 && intersection::Overlap(shape, c->worldShape())) out.push_back(c);
    }
    return out;
  }
  platform::Scene& scene() const { return *platform::SceneManager::ActiveScene(); }

  // The fixed seed lets a failing query number be reproduced with the same build.
  std::mt19937 random_{7};
};

TEST_F(PhysicsCrowdTest, OverlapsAndRaysAgreeWithTestingEveryCollider) {
  int nonEmpty = 0;
  for (int q = 0; q < 300; ++q) {
    const Vector3 at(Uniform(-2, 62), Uniform(-1, 4), Uniform(-4, 4));
    // A third of the queries see all layers. The others draw a number below 63, whose six low bits
    // cover layers 0 to 5 used by the crowd.
    const int mask = q % 3 == 0 ? Physics::AllLayers : static_cast<int>(Uniform(0, 63));
    const float r = Uniform(0.1f, 2.5f);
    const Vector3 half(Uniform(0.1f, 2), Uniform(0.1f, 2), Uniform(0.1f, 2));
    const Vector3 turn(Uniform(-90, 90), Uniform(-90, 90), Uniform(-90, 90));
    const Vector3 other = at + Vector3(Uniform(-3, 3), Uniform(-3, 3), Uniform(-1, 1));

    const auto sphere = Physics::OverlapSphere(at, r, mask);
    EXPECT_EQ(sphere, Everything(WorldShape::Sphere(at, r), mask)) << "sphere query " << q;
    EXPECT_EQ(Physics::OverlapBox(at, half, platform::math::Euler(turn), mask),
              Everything(WorldShape::Box(at, platform::math::Euler(turn), half), mask))
        << "box query " << q;
    EXPECT_EQ(Physics::OverlapCapsule(at, other, r, mask), Everything(WorldShape::Capsule(at, other, r), mask))
        << "capsule query " << q;
    nonEmpty += sphere.empty() ? 0 : 1;

    const Vector3 dir = glm::normalize(Vector3(Uniform(-1, 1), Uniform(-1, 0.2f), Uniform(-1, 1)));
    RaycastHit hit;
    const bool found = Physics::Raycast(at, dir, 20.0f, mask, &hit);
    // The best distance so far is also the length limit for the next ray test. After a hit at 12,
    // a collider at 15 no longer counts. The first hit is accepted even at exactly 20, and a later
    // tie does not replace it.
    float nearest = 20.0f;
    Collider* expected = nullptr;
    for (Collider* c : scene().FindObjectsOfType<Collider>()) {
      intersection::RayHit h;
      if ((mask >> c->gameObject().layer()) & 1 && intersection::Raycast(c->worldShape(), at, dir, nearest, h) &&
          (!expected || h.distance < nearest)) {
        nearest = h.distance;
        expected = c;
      }
    }
    ASSERT_EQ(found, expected != nullptr) << "ray " << q;
    if (found) {
      EXPECT_NEAR(hit.distance, nearest, 1e-5f) << "ray " << q;
    }
  }
  EXPECT_GT(nonEmpty, 100);  // the street is crowded enough for the comparison to mean something
}

// A crowd far larger than any wave, all walking into one corner of a walled street for a
// minute: the press shoves the front rows against the walls, and the contact pass must never
// leave a body inside a wall or beyond it.
class WalledCrowdTest : public testing_support::PhysicsTest {
 protected:
  static constexpr float kLength = 120.0f;  // the street's inner size: x 0..kLength, z -kDepth..kDepth
  static constexpr float kDepth = 12.0f;
  static constexpr float kWall = 1.0f;  // as thick as the stage's own walls

  void Walls() {
    const int env = platform::Layers::Environment;
    Box("Ground", {kLength / 2, -0.5f, 0}, {kLength + 4, 1, 2 * kDepth + 4}, env);
    Box("Left", {-kWall / 2, 2, 0}, {kWall, 4, 2 * kDepth + 2 * kWall}, env);
    Box("Right", {kLength + kWall / 2, 2, 0}, {kWall, 4, 2 * kDepth + 2 * kWall}, env);
    Box("Back", {kLength / 2, 2, -kDepth - kWall / 2}, {kLength, 4, kWall}, env);
    Box("Front", {kLength / 2, 2, kDepth + kWall / 2}, {kLength, 4, kWall}, env);
  }
};

TEST_F(WalledCrowdTest, TenThousandBodiesPressedIntoACornerForAMinuteStayInsideTheWalls) {
  Walls();
  const int units = platform::Layers::GetMask({"Enemy"});
  std::vector<platform::Rigidbody*> crowd;
  for (int i = 0; i < 10000; ++i) {
    // Packed tighter than they stand along the whole street, a little jitter so no two meet
    // head on.
    const float x = 0.5f + 0.45f * static_cast<float>(i / 38) + 0.01f * static_cast<float>(i % 7);
    const float z = -kDepth + 0.5f + 0.6f * static_cast<float>(i % 38);
    platform::Rigidbody& body = Fighter("U" + std::to_string(i), {x, 0, z}, platform::Layers::Enemy);
    body.contactLayers = units;
    crowd.push_back(&body);
  }
  const auto outside = [&] {
    int count = 0;
    for (const platform::Rigidbody* body : crowd) {
      const Vector3 p = body->position();
      const float r = kFighterRadius - 1e-3f;
      if (!(p.x >= r && p.x <= kLength - r && p.z >= -kDepth + r && p.z <= kDepth - r)) ++count;
    }
    return count;
  };
  for (int step = 0; step < 3000; ++step) {  // 60 s of 0.02 s steps
    for (platform::Rigidbody* body : crowd) body->velocity = Vector3(-3.0f, body->velocity.y, -1.0f);
    Steps(1);
    if (step % 500 == 499) {
      ASSERT_EQ(outside(), 0) << "after step " << step;
    }
  }
  // And the press did gather in the corner, so the walls were really leaned on.
  int cornered = 0;
  for (const platform::Rigidbody* body : crowd) cornered += body->position().x < 2.0f ? 1 : 0;
  EXPECT_GT(cornered, 30);
}

}  // namespace
