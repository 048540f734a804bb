/*
 * Builds physics objects from JSON blueprints and checks both outcomes. A sound blueprint must
 * give bodies and colliders with the written values that then behave in the simulation; a
 * malformed one must give a logged error and no object. Each test writes its files first and then
 * spawns them through the resource loader.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/resources/ContentFixture.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace app {
void RegisterPhysicsTypes();
}

namespace {

using platform::CapsuleCollider;
using platform::Rigidbody;
using platform::Vector3;

class PhysicsContentTest : public testing_support::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    // Has to come before the first Spawn, since the blueprints name the physics components by
    // type.
    app::RegisterPhysicsTypes();
  }
  // Returns null when the prefab does not load, which is what the malformed cases look for. The
  // object goes into the active test scene at the given position.
  platform::GameObject* Spawn(const std::string& path, const Vector3& at) {
    auto prefab = platform::Resources::LoadPrefab(path);
    return prefab ? scene().Instantiate(*prefab, at, platform::math::Identity()) : nullptr;
  }
};

TEST_F(PhysicsContentTest, AFighterBlueprintDropsOntoAStreetBlueprint) {
  Write("Stages/Street.json", R"({"name": "Street", "layer": "Environment",
    "transform": {"position": [30, -0.5, 0]},
    "components": [{"type": "BoxCollider", "size": [60, 1, 8]}]})");
  // The capsule's centre at 0.9 is half its height of 1.8, so its lowest point is the object's own
  // origin. The child adds a trigger without a body of its own.
  Write("Units/Punk.json", R"({"name": "Punk", "layer": "Enemy", "tag": "Enemy",
    "components": [
      {"type": "Rigidbody", "mass": 70, "freezeRotation": true},
      {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8, "direction": "Y"}],
    "children": [{"name": "Reach", "layer": "Enemy",
      "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 1.5, "center": [0, 1, 0]}]}]})");
  ASSERT_NE(Spawn("Stages/Street", {30, -0.5f, 0}), nullptr);
  platform::GameObject* punk = Spawn("Units/Punk", {8, 4, 0});
  ASSERT_NE(punk, nullptr);
  auto* body = punk->GetComponent<Rigidbody>();
  auto* capsule = punk->GetComponent<CapsuleCollider>();
  ASSERT_TRUE(body && capsule);
  EXPECT_EQ(body->mass, 70.0f);
  EXPECT_TRUE(body->freezeRotation);
  EXPECT_TRUE(body->useGravity);
  EXPECT_EQ(capsule->direction, CapsuleCollider::Direction::Y);
  EXPECT_EQ(capsule->center, Vector3(0, 0.9f, 0));
  EXPECT_TRUE(punk->transform().Find("Reach")->gameObject().GetComponent<platform::SphereCollider>()->isTrigger);

  Advance(2.0f);
  // The street box is 1 high and centred at -0.5, so its top is at 0, where the fighter's origin
  // must come to rest after falling from 4.
  EXPECT_NEAR(body->position().y, 0.0f, 1e-3f);
  EXPECT_EQ(body->velocity.y, 0.0f);
  const auto near = platform::Physics::OverlapSphere({8, 1, 0}, 0.5f, platform::Layers::Mask(platform::Layers::Enemy));
  ASSERT_EQ(near.size(), 2u);  // the capsule and the reach volume
  // The order matters too: the parent's capsule comes before the child's trigger.
  EXPECT_EQ(near[0], capsule);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(PhysicsContentTest, MalformedFieldsNameTheFileAndFieldAndBuildNothing) {
  struct Bad {
    const char* component;
    const char* message;
  };
  // Messages with text after the field path pin the wording; those that end at the path check only
  // the file and the field.
  const Bad cases[] = {
      {R"({"type": "CapsuleCollider", "direction": "W"})", "/components/0/direction: unknown value \"W\""},
      {R"({"type": "CapsuleCollider", "direction": 3})", "/components/0/direction: expected 0, 1 or 2"},
      {R"({"type": "CapsuleCollider", "radius": -1})", "/components/0/radius: a capsule's radius cannot be negative"},
      {R"({"type": "SphereCollider", "radius": -0.5})", "/components/0/radius: a sphere's radius cannot be negative"},
      {R"({"type": "BoxCollider", "size": [1, -1, 1]})", "/components/0/size: a box cannot have a negative size"},
      {R"({"type": "BoxCollider", "size": "big"})", "/components/0/size"},
      {R"({"type": "Rigidbody", "mass": 0})", "/components/0/mass: a body's mass must be above 0"},
      {R"({"type": "Rigidbody", "isKinematic": "yes"})", "/components/0/isKinematic"},
  };
  for (const Bad& bad : cases) {
    SCOPED_TRACE(bad.component);
    // Clears the previous round's error, so that only this case's message can satisfy the check.
    log.Clear();
    // Every round overwrites the same path, so the loader has to read the new text and not
    // remember the earlier failure.
    Write("Units/Bad.json", std::string(R"({"name": "Bad", "components": [)") + bad.component + "]}");
    EXPECT_EQ(Spawn("Units/Bad", {0, 0, 0}), nullptr);
    EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "Units/Bad.json: at " + std::string(bad.message)))
        << (log.entries().empty() ? "" : log.entries()[0].message);
    // A null result alone would not show that a half-built collider was left behind at the spawn
    // point.
    EXPECT_TRUE(platform::Physics::OverlapSphere({0, 0, 0}, 5.0f).empty());
  }
  // Axis by index works as well as by name.
  Write("Units/Rail.json", R"({"name": "Rail", "components": [{"type": "CapsuleCollider", "direction": 0}]})");
  platform::GameObject* rail = Spawn("Units/Rail", {0, 0, 0});
  ASSERT_NE(rail, nullptr);
  EXPECT_EQ(rail->GetComponent<CapsuleCollider>()->direction, CapsuleCollider::Direction::X);
}

}  // namespace
