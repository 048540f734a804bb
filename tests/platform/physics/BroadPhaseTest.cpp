/*
 * Checks the broad phase against a brute-force answer, then checks that the physics world built
 * around it keeps up with changes. The first fixture mirrors every box it sets or removes, so a
 * random query can be compared with a plain scan of the mirror. Those tests go through both states
 * of the structure: sorted by Rebuild, and changed since the last one. The later tests go through
 * Physics queries instead, changing layers, parents and collider fields between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/BroadPhase.h"

namespace {

using platform::Bounds;
using platform::BroadPhase;
using platform::Vector3;

// Boxes kept beside the broad phase, so each query can be checked against testing every box.
class BroadPhaseTest : public ::testing::Test {
 protected:
  // The mirror's index is the slot number, so live has to mark removed slots: erasing an entry
  // would renumber the ones after it.
  struct Box {
    Vector3 min, max;
    int group;
    bool live;
  };

  // Writes the mirror and the broad phase together; going to broad_ directly would make Expected
  // wrong. Slots skipped by the resize stay dead until they are set.
  void Set(int slot, const Vector3& min, const Vector3& max, int group) {
    if (slot >= static_cast<int>(boxes_.size())) boxes_.resize(static_cast<size_t>(slot) + 1, {{}, {}, 0, false});
    boxes_[static_cast<size_t>(slot)] = {min, max, group, true};
    broad_.Set(slot, Bounds::FromMinMax(min, max), group);
  }
  void Remove(int slot) {
    boxes_[static_cast<size_t>(slot)].live = false;
    broad_.Remove(slot);
  }
  std::vector<int> Query(const Vector3& min, const Vector3& max, BroadPhase::GroupMask groups) {
    std::vector<int> out;
    broad_.Query(min, max, groups, out);
    // Expected lists slots in ascending order, so the result is sorted to compare sets rather than
    // visiting order. Duplicates survive the sort, so a slot reported twice still fails.
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<int> Expected(const Vector3& min, const Vector3& max, BroadPhase::GroupMask groups) const {
    std::vector<int> out;
    for (size_t i = 0; i < boxes_.size(); ++i) {
      const Box& b = boxes_[i];
      // The comparisons are closed: boxes that share only a face count as touching.
      const bool touches = b.min.x <= max.x && b.max.x >= min.x && b.min.y <= max.y && b.max.y >= min.y &&
                           b.min.z <= max.z && b.max.z >= min.z;
      if (b.live && touches && ((groups >> b.group) & 1u)) out.push_back(static_cast<int>(i));
    }
    return out;
  }
  // Random queries of every size over the street, each with a random set of groups.
  void ExpectAgreement(const char* stage) {
    SCOPED_TRACE(stage);
    for (int q = 0; q < 400; ++q) {
      const Vector3 at(Uniform(-5, 65), Uniform(-1, 3), Uniform(-4, 4));
      // Every tenth query may reach 30 to each side along the street and so span many cells; the
      // others stay within 2.
      const Vector3 half(Uniform(0.05f, q % 10 == 0 ? 30.0f : 2.0f), Uniform(0.05f, 2), Uniform(0.05f, 3));
      // The 64 random bits are used as the mask itself, so about half of the groups are asked for
      // at a time.
      const BroadPhase::GroupMask groups = q % 4 == 0 ? BroadPhase::kAllGroups : random_();
      ASSERT_EQ(Query(at - half, at + half, groups), Expected(at - half, at + half, groups)) << "query " << q;
    }
  }
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

  BroadPhase broad_;
  std::vector<Box> boxes_;
  // The fixed seed makes a failing query number repeatable. Boxes and queries draw from the same
  // generator, so an added draw changes everything after it.
  std::mt19937_64 random_{11};
};

TEST_F(BroadPhaseTest, QueriesFindExactlyTheTouchingBoxesOfTheAskedGroups) {
  // The crowd takes slots 0 to 299, the spread 300 to 599 and the three large boxes 600 to 602.
  // The changes further down depend on this numbering.
  int slot = 0;
  // A crowd packed into one spot, a sparse spread along the street, boxes spanning many cells.
  for (int i = 0; i < 300; ++i, ++slot) {
    const Vector3 at(10.0f + Uniform(-0.2f, 0.2f), Uniform(0, 2), Uniform(-0.2f, 0.2f));
    Set(slot, at - Vector3(0.3f), at + Vector3(0.3f), 40);
  }
  for (int i = 0; i < 300; ++i, ++slot) {
    const Vector3 at(Uniform(0, 60), Uniform(0, 2), Uniform(-3, 3));
    const Vector3 half(Uniform(0.05f, 1.0f), Uniform(0.05f, 1.0f), Uniform(0.05f, 1.0f));
    Set(slot, at - half, at + half, static_cast<int>(random_() % BroadPhase::kGroups));
  }
  Set(slot++, {-10, -1, -6}, {70, 0, 6}, 4);  // the ground
  Set(slot++, {-10, 0, -6}, {70, 4, -5}, 4);  // a long wall
  Set(slot++, {20, 0, -3}, {21, 1, 3}, 40);   // across the whole depth, beside the crowd
  broad_.Rebuild();
  ExpectAgreement("sorted into the grids");

  // Moved, regrouped, removed and new boxes after the sort wait in the loose list, and their
  // old cells must not answer for them.
  for (int i = 0; i < 40; ++i) {
    // Limited to the first 600 slots, so the ground, the wall and the deep box stay where they
    // were sorted.
    const int moved = static_cast<int>(random_() % 600);
    const Vector3 at(Uniform(0, 60), Uniform(0, 2), Uniform(-3, 3));
    Set(moved, at - Vector3(0.4f), at + Vector3(0.4f), static_cast<int>(random_() % BroadPhase::kGroups));
  }
  for (int removed : {0, 1, 2, 350, 599}) Remove(removed);
  Set(slot++, {9.5f, 0, -0.5f}, {10.5f, 2, 0.5f}, 63);
  // Without this, the next comparison could pass without ever having searched the loose list.
  EXPECT_GT(broad_.looseCount(), 0u);
  ExpectAgreement("after changes, before the next sort");

  broad_.Rebuild();
  EXPECT_EQ(broad_.looseCount(), 0u);
  ExpectAgreement("sorted again");
}

TEST_F(BroadPhaseTest, AGroupsCellsAreNoSmallerThanItsBoxesHoweverTightlyTheyPack) {
  for (int i = 0; i < 1000; ++i) {
    const Vector3 at(Uniform(-0.1f, 0.1f), 1.0f, Uniform(-0.1f, 0.1f));
    Set(i, at - Vector3(0.4f), at + Vector3(0.4f), 3);
  }
  Set(1000, {0, 0, 0}, {0.1f, 0.1f, 0.1f}, 5);  // a group of its own is sized on its own
  broad_.Rebuild();
  // Each box is 0.8 wide, while the centres lie within 0.2 of each other. Cells sized by the
  // spacing alone would be far smaller than the boxes, and every box would cover many of them.
  EXPECT_GE(broad_.cellSize(3), 0.8f);
  // The region also covers the thousand boxes of group 3, so getting slot 1000 alone shows that
  // the mask keeps them out.
  EXPECT_EQ(Query({-1, 0, -1}, {1, 2, 1}, BroadPhase::GroupMask{1} << 5), std::vector<int>{1000});
}

// The physics world keeps each layer apart, so a change of layer must move a collider at once.
class PhysicsLayerGroupTest : public testing_support::PhysicsTest {};

TEST_F(PhysicsLayerGroupTest, ACollidersNewLayerCountsForTheVeryNextQuery) {
  Ground();
  platform::Rigidbody& punk = Fighter("Punk", {5, 0, 0}, platform::Layers::Enemy);
  // Keeps the body at its height, so only the layer differs between the queries.
  punk.useGravity = false;
  Steps(1);
  const Vector3 chest(5, 1, 0);
  const int enemies = platform::Layers::Mask(platform::Layers::Enemy);
  const int fallen = platform::Layers::Mask(platform::Layers::Default);
  ASSERT_EQ(Names(platform::Physics::OverlapSphere(chest, 0.2f, enemies)), std::vector<std::string>{"Punk"});

  // No step or sync follows, so the queries below have to see the new layer by themselves.
  punk.gameObject().SetLayer(platform::Layers::Default);  // as a dying enemy does, mid-frame
  EXPECT_TRUE(platform::Physics::OverlapSphere(chest, 0.2f, enemies).empty());
  EXPECT_EQ(Names(platform::Physics::OverlapSphere(chest, 0.2f, fallen)), std::vector<std::string>{"Punk"});
  EXPECT_TRUE(platform::Physics::CheckCapsule(chest, chest - Vector3(0, 0.5f, 0), 0.2f, fallen));
  EXPECT_FALSE(platform::Physics::CheckCapsule(chest, chest - Vector3(0, 0.5f, 0), 0.2f, enemies));
}

TEST_F(PhysicsLayerGroupTest, AVolumeFollowsItsParentsAndItsOwnFieldsBetweenQueries) {
  platform::GameObject& cart = Object("Cart", {0, 0, 0});
  platform::GameObject& crate = scene().CreateGameObject("Crate", &cart.transform());
  crate.transform().SetLocalPosition({2, 0, 0});
  auto& box = crate.AddComponent<platform::BoxCollider>();
  Steps(1);
  ASSERT_EQ(platform::Physics::OverlapSphere({2, 0, 0}, 0.1f).size(), 1u);
  const platform::Bounds before = box.bounds();

  cart.transform().SetPosition({10, 0, 0});  // only the parent moves
  platform::Physics::SyncTransforms();
  EXPECT_TRUE(platform::Physics::OverlapSphere({2, 0, 0}, 0.1f).empty());
  EXPECT_EQ(platform::Physics::OverlapSphere({12, 0, 0}, 0.1f).size(), 1u);
  EXPECT_NEAR(box.bounds().center.x, before.center.x + 10.0f, 1e-5f);

  cart.transform().SetLocalScale({2, 2, 2});
  // The crate's local offset of 2 doubles to 4, and 10 + 4 = 14. From here on bounds() is read
  // without a SyncTransforms call, so it has to notice the changes itself.
  EXPECT_NEAR(box.bounds().center.x, 14.0f, 1e-5f) << "the parent's scale carries the child out";
  box.size = {4, 1, 1};  // a field, no transform change
  // Half of 4, times the parent's scale of 2.
  EXPECT_NEAR(box.bounds().extents.x, 4.0f, 1e-5f);
  box.center = {0, 1, 0};
  EXPECT_NEAR(box.bounds().center.y, 2.0f, 1e-5f);
}

TEST_F(PhysicsLayerGroupTest, ACrowdOnOneSpotStillLandsAndIsFoundOneByOne) {
  Ground();
  std::vector<platform::Rigidbody*> crowd;
  for (int i = 0; i < 200; ++i) {
    // Starts are 0.001 apart, so all 200 stand within 0.2 of each other, and half a unit above the
    // ground so that they have to land.
    crowd.push_back(&Fighter("P" + std::to_string(i), {10.0f + 0.001f * static_cast<float>(i), 0.5f, 0.0f},
                             platform::Layers::Enemy));
  }
  Steps(60);
  for (platform::Rigidbody* body : crowd) EXPECT_NEAR(body->transform().position().y, 0.0f, 0.01f);
  EXPECT_EQ(
      platform::Physics::OverlapSphere({10.1f, 1, 0}, 0.5f, platform::Layers::Mask(platform::Layers::Enemy)).size(),
      crowd.size());
  // The ground answers a ground probe whatever crowds it.
  EXPECT_TRUE(platform::Physics::CheckCapsule({10, 0.9f, 0}, {10, 0.2f, 0}, 0.31f,
                                              platform::Layers::Mask(platform::Layers::Environment)));
  // The lowest point is 1.0 - 0.31 = 0.69, clear of the ground. The crowd is there, but its layer
  // is not asked for.
  EXPECT_FALSE(platform::Physics::CheckCapsule({10, 1.5f, 0}, {10, 1.0f, 0}, 0.31f,
                                               platform::Layers::Mask(platform::Layers::Environment)));
}

}  // namespace
