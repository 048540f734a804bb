#include <gtest/gtest.h>

#include <string>

#include "PhysicsFixture.h"

namespace {

using platform::GameObject;
using platform::Layers;
using platform::Physics;
using platform::RaycastHit;
using platform::Rigidbody;
using platform::Vector3;
using testing_support::Walker;

// Each body keeps a list of what stands still around it for its step and its unit's probes;
// these tests hold that the list never answers differently from the grid.
class PhysicsNearbyTest : public testing_support::PhysicsTest {
 protected:
  const int kEnvironment = Layers::Mask(Layers::Environment);
  static constexpr auto kSolid = platform::QueryTriggerInteraction::Ignore;
};

TEST_F(PhysicsNearbyTest, AWallThatComesMovesOrGoesAfterTheBodyLookedAroundIsSeenAtOnce) {
  Ground();
  Rigidbody& body = Fighter("Hero", {0, 0, 0});
  auto& walker = body.gameObject().AddComponent<Walker>();
  walker.speed = {2, 0, 0};
  Steps(10);  // the body's lists are gathered with nothing ahead
  const float before = body.position().x;
  const Vector3 ahead(before + 0.6f, 0.9f, 0.0f);
  ASSERT_FALSE(Physics::CheckSphere(ahead, 0.3f, kEnvironment, kSolid, &body));

  platform::BoxCollider& wall = Box("Wall", {before + 0.8f, 2, 0}, {0.4f, 4, 8}, Layers::Environment);
  EXPECT_TRUE(Physics::CheckSphere(ahead, 0.3f, kEnvironment, kSolid, &body));
  Steps(30);
  EXPECT_NEAR(body.position().x, before + 0.6f - kFighterRadius, 1e-3f);

  // Moved further along: the probe and the step find it in its new place.
  wall.transform().SetPosition({before + 2.0f, 2, 0});
  Steps(1);
  EXPECT_FALSE(Physics::CheckSphere(ahead, 0.3f, kEnvironment, kSolid, &body));
  Steps(60);
  EXPECT_NEAR(body.position().x, before + 1.8f - kFighterRadius, 1e-3f);

  // Gone: the way is open again.
  wall.gameObject().SetActive(false);
  const Vector3 nowAhead = body.position() + Vector3(0.6f, 0.9f, 0.0f);
  EXPECT_FALSE(Physics::CheckSphere(nowAhead, 0.3f, kEnvironment, kSolid, &body));
  Steps(20);
  EXPECT_GT(body.position().x, before + 2.0f);
}

TEST_F(PhysicsNearbyTest, ProbesMadeAroundABodyAnswerAsTheGridDoes) {
  Ground();
  Box("Kerb", {1.5f, 0.1f, -2.0f}, {3, 0.2f, 0.5f}, Layers::Environment);
  Box("Post", {-0.9f, 1, 0.5f}, {0.3f, 2, 0.3f}, Layers::Environment);
  Box("Mist", {0.7f, 1, 0}, {0.4f, 2, 0.4f}, Layers::Environment).isTrigger = true;
  Box("Crate", {0, 1, 1.2f}, {0.5f, 0.5f, 0.5f}, Layers::Environment)
      .gameObject()
      .AddComponent<Rigidbody>()
      .useGravity = false;  // moves with a body, so never on the still list
  Rigidbody& body = Fighter("Hero", {0, 0, 0});
  Steps(3);

  struct Probe {
    Vector3 at;
    float radius;
  };
  const Probe probes[] = {
      {{0.6f, 0.9f, 0}, 0.3f},      // ahead, the trigger only
      {{-0.6f, 0.9f, 0.4f}, 0.3f},  // behind, the post
      {{0, 0.9f, 1.0f}, 0.3f},      // beside, the crate
      {{0, 0.1f, 0}, 0.3f},         // the feet, the ground
      {{1.5f, 0.5f, -2.0f}, 0.2f},  // above the kerb, clear
      {{9, 0.9f, 0}, 0.3f},         // far beyond the list's reach
      {{0, 50, 0}, 0.3f},           // in the air
  };
  for (const Probe& probe : probes) {
    SCOPED_TRACE(testing::Message() << "probe at " << probe.at.x << ", " << probe.at.y << ", " << probe.at.z);
    for (const auto triggers : {kSolid, platform::QueryTriggerInteraction::Collide}) {
      EXPECT_EQ(Physics::CheckSphere(probe.at, probe.radius, kEnvironment, triggers, &body),
                Physics::CheckSphere(probe.at, probe.radius, kEnvironment, triggers));
    }
    // Straight down and sideways, as the cliff and wall rays look.
    for (const Vector3& way : {Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 0, -1)}) {
      RaycastHit fromList, fromGrid;
      const bool listHit = Physics::Raycast(probe.at, way, 3.0f, kEnvironment, &fromList, kSolid, &body);
      ASSERT_EQ(listHit, Physics::Raycast(probe.at, way, 3.0f, kEnvironment, &fromGrid, kSolid));
      if (!listHit) continue;
      EXPECT_EQ(fromList.collider, fromGrid.collider);
      EXPECT_EQ(fromList.distance, fromGrid.distance);
    }
  }
  // The table holds both answers, so a list that missed everything would fail it.
  EXPECT_TRUE(Physics::CheckSphere({-0.6f, 0.9f, 0.4f}, 0.3f, kEnvironment, kSolid, &body));
  EXPECT_TRUE(Physics::CheckSphere({0, 0.9f, 1.0f}, 0.3f, kEnvironment, kSolid, &body));
  EXPECT_FALSE(Physics::CheckSphere({0.6f, 0.9f, 0}, 0.3f, kEnvironment, kSolid, &body));
}

TEST_F(PhysicsNearbyTest, AUnitLookingForOthersSkipsItsOwnColliders) {
  Ground();
  Rigidbody& hero = Fighter("Hero", {0, 0, 0}, Layers::Enemy);
  Steps(1);
  const int enemies = Layers::Mask(Layers::Enemy);
  const Vector3 onItself(0, 0.9f, 0);
  EXPECT_TRUE(Physics::CheckSphere(onItself, 0.3f, enemies));
  EXPECT_FALSE(Physics::CheckSphereForOthers(hero.gameObject(), onItself, 0.3f, enemies));

  Fighter("Other", {0.4f, 0, 0}, Layers::Enemy);
  Steps(1);
  EXPECT_TRUE(Physics::CheckSphereForOthers(hero.gameObject(), onItself, 0.3f, enemies));
  EXPECT_FALSE(Physics::CheckSphereForOthers(hero.gameObject(), onItself, 0.3f, Layers::Mask(Layers::Player)));
}

}  // namespace
