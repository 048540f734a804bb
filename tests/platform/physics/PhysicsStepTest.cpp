#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsFixture.h"

namespace {

using platform::GameObject;
using platform::Layers;
using platform::Physics;
using platform::Rigidbody;
using platform::Vector3;
using testing_support::Walker;

class PhysicsStepTest : public testing_support::PhysicsTest {};

TEST_F(PhysicsStepTest, AFighterFallsLandsOnTheGroundAndStaysThere) {
  Ground();
  Rigidbody& body = Fighter("Hero", {12, 3, 1});
  Steps(15);  // still in the air, falling
  EXPECT_LT(body.position().y, 2.7f);
  EXPECT_GT(body.position().y, 2.0f);
  EXPECT_LT(body.velocity.y, -2.5f);

  Steps(100);
  EXPECT_NEAR(body.position().y, 0.0f, 1e-3f);
  EXPECT_EQ(body.velocity.y, 0.0f);
  EXPECT_NEAR(body.position().x, 12.0f, 1e-5f);
  EXPECT_NEAR(body.position().z, 1.0f, 1e-5f);

  // The game's ground probes see the street under the resting fighter.
  const Vector3 feet = body.position();
  const Vector3 centre = feet + Vector3(0, kFighterHeight / 2, 0);
  const int street = Layers::Mask(Layers::Environment);
  EXPECT_TRUE(Physics::CheckCapsule(centre, feet + Vector3(0, kFighterRadius - 0.1f, 0), kFighterRadius, street));
  EXPECT_TRUE(Physics::Raycast(centre, {0, -1, 0}, kFighterHeight / 2 + 0.1f, street));
  // ... while the wall probe, a radius above the feet, stays clear of it.
  EXPECT_FALSE(Physics::CheckSphere(feet + Vector3(0, kFighterRadius + 0.1f, 0), kFighterRadius, street));

  Steps(50);
  EXPECT_NEAR(body.position().y, 0.0f, 1e-3f);
  EXPECT_EQ(body.velocity.y, 0.0f);
}

TEST_F(PhysicsStepTest, GravityComesFromTheSceneAndBodiesCanOptOut) {
  scene().SetGravity({0, -20, 0});
  Rigidbody& falling = Fighter("Falling", {0, 100, 0});
  Rigidbody& floating = Fighter("Floating", {5, 100, 0});
  floating.useGravity = false;
  Rigidbody& pinned = Fighter("Pinned", {10, 100, 0});
  pinned.isKinematic = true;
  pinned.velocity = {3, 0, 0};
  Steps(10);
  EXPECT_NEAR(falling.velocity.y, -4.0f, 1e-4f);
  // Semi-implicit: each step moves by the velocity after that step's gravity.
  EXPECT_NEAR(falling.position().y, 100.0f - 20.0f * 0.02f * 0.02f * 55.0f, 1e-3f);
  EXPECT_EQ(floating.position().y, 100.0f);
  EXPECT_EQ(pinned.position(), Vector3(10, 100, 0));
}

TEST_F(PhysicsStepTest, VelocitySetBetweenStepsMovesTheBodyFromTheNextStep) {
  Rigidbody& body = Fighter("Hero", {0, 5, 0});
  body.useGravity = false;
  Steps(1);
  body.velocity = {5, 0, -1};
  EXPECT_EQ(body.position(), Vector3(0, 5, 0));
  Steps(1);
  EXPECT_NEAR(glm::distance(body.position(), Vector3(0.1f, 5, -0.02f)), 0.0f, 1e-5f);

  body.velocity = Vector3(0.0f);
  body.mass = 2.0f;
  body.AddForce({4, 0, 0}, platform::ForceMode::Impulse);
  body.AddForce({0, 0, 10}, platform::ForceMode::Force);
  body.AddForce({0, 1, 0}, platform::ForceMode::VelocityChange);
  Steps(1);
  EXPECT_NEAR(glm::distance(body.velocity, Vector3(2, 1, 0.1f)), 0.0f, 1e-5f);
  Steps(1);  // forces were used up by the step they were added before
  EXPECT_NEAR(glm::distance(body.velocity, Vector3(2, 1, 0.1f)), 0.0f, 1e-5f);
}

TEST_F(PhysicsStepTest, ABrokenVelocityStopsTheBodyWithAWarning) {
  Ground();
  Rigidbody& body = Fighter("Hero", {4, 0, 0});
  body.velocity = {std::numeric_limits<float>::quiet_NaN(), 0, 0};
  Steps(2);
  EXPECT_NEAR(glm::distance(body.position(), Vector3(4, 0, 0)), 0.0f, 1e-5f);
  EXPECT_EQ(body.velocity.x, 0.0f);
  EXPECT_TRUE(
      log.Contains(platform::Log::Level::Warning, "physics: the body of Hero had a velocity that is not finite"));
}

TEST_F(PhysicsStepTest, AngularVelocityTurnsTheBodyUnlessRotationIsFrozen) {
  Rigidbody& spinning = Fighter("Spinning", {0, 0, 0});
  Rigidbody& frozen = Fighter("Frozen", {5, 0, 0});
  for (Rigidbody* b : {&spinning, &frozen}) {
    b->useGravity = false;
    b->angularVelocity = {0, platform::math::kPi, 0};  // half a turn a second
  }
  frozen.freezeRotation = true;
  Steps(25);
  const Vector3 facing = spinning.transform().forward();
  EXPECT_NEAR(glm::distance(facing, Vector3(1, 0, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(frozen.transform().forward(), Vector3(0, 0, 1)), 0.0f, 1e-6f);
}

TEST_F(PhysicsStepTest, AWallStopsAWalkingFighter) {
  Ground();
  Box("Wall", {3.5f, 2, 0}, {1, 4, 8}, Layers::Environment);
  Rigidbody& body = Fighter("Hero", {0, 0, 0});
  body.gameObject().AddComponent<Walker>().speed = {4, 0, 0};
  Steps(100);
  EXPECT_NEAR(body.position().x, 3.0f - kFighterRadius, 1e-3f);
  EXPECT_EQ(body.velocity.x, 0.0f);
  EXPECT_NEAR(body.position().y, 0.0f, 1e-3f);

  // Walking away is not held back.
  body.gameObject().GetComponent<Walker>()->speed = {-4, 0, 0};
  Steps(25);
  EXPECT_NEAR(body.position().x, 2.7f - 2.0f, 1e-3f);
}

TEST_F(PhysicsStepTest, FastBodiesDoNotSkipThroughThinWallsAndKinematicBodiesActAsWalls) {
  Box("Thin", {3.05f, 1, 0}, {0.1f, 4, 4});
  Rigidbody& bullet = Fighter("Thrown", {0, 0, 0});
  bullet.useGravity = false;
  bullet.velocity = {60, 0, 0};  // 1.2 units a step, four times the wall's thickness plus the radius
  Steps(20);
  EXPECT_NEAR(bullet.position().x, 3.0f - kFighterRadius, 1e-3f);

  GameObject& door = Object("Door", {-3.5f, 1, 0});
  door.AddComponent<platform::BoxCollider>().size = {1, 4, 4};
  door.AddComponent<Rigidbody>().isKinematic = true;
  bullet.velocity = {-10, 0, 0};
  Steps(50);
  EXPECT_NEAR(bullet.position().x, -3.0f + kFighterRadius, 1e-3f);
}

TEST_F(PhysicsStepTest, FightersWalkThroughEachOther) {
  Ground();
  Rigidbody& hero = Fighter("Hero", {10, 0, 0});
  Rigidbody& punk = Fighter("Punk", {14, 0, 0}, Layers::Enemy);
  hero.gameObject().AddComponent<Walker>().speed = {2, 0, 0};
  punk.gameObject().AddComponent<Walker>().speed = {-2, 0, 0};
  Steps(100);
  EXPECT_NEAR(hero.position().x, 14.0f, 1e-3f);
  EXPECT_NEAR(punk.position().x, 10.0f, 1e-3f);
}

TEST_F(PhysicsStepTest, BodiesThatNameEachOthersLayersEndApartSharedByMass) {
  Ground();
  const int units = Layers::GetMask({"Player", "Enemy"});
  Rigidbody& hero = Fighter("Hero", {10, 0, 0});
  Rigidbody& punk = Fighter("Punk", {14, 0, 0}, Layers::Enemy);
  Rigidbody& boss = Fighter("Boss", {20, 0, 0}, Layers::Enemy);
  for (Rigidbody* body : {&hero, &punk, &boss}) body->contactLayers = units;
  boss.mass = 3.0f;
  hero.gameObject().AddComponent<Walker>().speed = {2, 0, 0};
  punk.gameObject().AddComponent<Walker>().speed = {-2, 0, 0};
  Steps(100);
  // They met in the middle and stayed there, a body width apart, neither one lifted.
  const float gap = glm::length(punk.position() - hero.position());
  EXPECT_GE(gap, 2 * kFighterRadius - 0.01f);
  EXPECT_LT(gap, 2 * kFighterRadius + 0.05f);
  EXPECT_NEAR((hero.position().x + punk.position().x) / 2, 12.0f, 0.05f);
  EXPECT_NEAR(hero.position().y, 0.0f, 1e-3f);

  // A body dropped onto a heavier one's spot: the two part in one step, the heavy one moving a
  // third as far.
  Rigidbody& shover = Fighter("Shover", {20, 0, 0}, Layers::Enemy);
  shover.contactLayers = units;
  Steps(1);
  const float bossMoved = std::fabs(boss.position().x - 20.0f);
  EXPECT_GT(bossMoved, 0.1f);
  EXPECT_NEAR(bossMoved, std::fabs(shover.position().x - 20.0f) / 3.0f, 1e-3f);
  EXPECT_GE(std::fabs(shover.position().x - boss.position().x), 2 * kFighterRadius - 1e-3f);
}

TEST_F(PhysicsStepTest, OnlyBodiesThatNameEachOthersLayersPush) {
  Ground();
  Rigidbody& hero = Fighter("Hero", {10, 0, 0});
  Rigidbody& corpse = Fighter("Corpse", {10.2f, 0, 0}, Layers::Default);
  Rigidbody& shy = Fighter("Shy", {9.8f, 0, 0}, Layers::Enemy);
  hero.contactLayers = Layers::GetMask({"Enemy", "Default"});
  corpse.contactLayers = Layers::GetMask({"Player"});  // each names the other's layer
  shy.contactLayers = 0;                               // names nobody, so nobody pushes it
  corpse.gameObject().SetLayer(Layers::Default);
  Steps(20);
  EXPECT_GE(corpse.position().x - hero.position().x, 2 * kFighterRadius - 0.01f);
  EXPECT_NEAR(shy.position().x, 9.8f, 1e-4f);
  // Leaving the named layer ends the push: the hero walks through what lies on Default now.
  hero.contactLayers = Layers::GetMask({"Enemy"});
  const float before = corpse.position().x;
  hero.gameObject().AddComponent<Walker>().speed = {2, 0, 0};
  Steps(50);
  EXPECT_NEAR(corpse.position().x, before, 1e-4f);
  EXPECT_GT(hero.position().x, before + 1.0f);
}

TEST_F(PhysicsStepTest, ABodyLandsOnATurnedBoxAndSlidesOffALedge) {
  // A crate turned about the vertical axis is still flat on top.
  Object("Crate", {0, 0.5f, 0}, {0, 30, 0}).AddComponent<platform::BoxCollider>();
  Rigidbody& body = Fighter("Hero", {0, 3, 0});
  Steps(100);
  EXPECT_NEAR(body.position().y, 1.0f, 1e-3f);
  EXPECT_EQ(body.velocity.y, 0.0f);
  body.gameObject().AddComponent<Walker>().speed = {3, 0, 0};
  Steps(50);
  EXPECT_LT(body.position().y, 0.0f);  // walked off the crate and fell
}

}  // namespace
