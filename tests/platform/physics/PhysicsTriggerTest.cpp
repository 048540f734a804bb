#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using platform::GameObject;
using platform::Rigidbody;
using platform::Vector3;
using testing_support::TriggerRecorder;
using Log = std::vector<std::string>;

class PhysicsTriggerTest : public testing_support::PhysicsTest {
 protected:
  // A pickup volume lying in the street, with a recorder.
  TriggerRecorder& Pickup(const std::string& name, const Vector3& at) {
    auto& box = Box(name, at, {1, 1, 1});
    box.isTrigger = true;
    return box.gameObject().AddComponent<TriggerRecorder>();
  }
  // A floating fighter drifting along x, with a recorder.
  TriggerRecorder& Drifter(const std::string& name, const Vector3& at, float speed) {
    Rigidbody& body = Fighter(name, at);
    body.useGravity = false;
    body.velocity = {speed, 0, 0};
    return body.gameObject().AddComponent<TriggerRecorder>();
  }
};

TEST_F(PhysicsTriggerTest, ABodyCrossingATriggerEntersOnceAndExitsOnce) {
  TriggerRecorder& pickup = Pickup("Bat", {3, 0.5f, 0});
  TriggerRecorder& hero = Drifter("Hero", {0, 0, 0}, 3);
  Steps(45);  // touching since x passed 2.2; now at 2.7
  EXPECT_EQ(hero.log, Log{"+Bat"});
  EXPECT_EQ(pickup.log, Log{"+Hero"});
  Steps(50);
  EXPECT_EQ(hero.log, (Log{"+Bat", "-Bat"}));
  EXPECT_EQ(pickup.log, (Log{"+Hero", "-Hero"}));
}

TEST_F(PhysicsTriggerTest, ContactsNeedATriggerAndABodyAndNeverPairPartsOfOneBody) {
  // Static trigger on a static solid: nobody moves, nobody hears.
  TriggerRecorder& sign = Pickup("Sign", {10, 0.5f, 0});
  TriggerRecorder& kerb = Box("Kerb", {10, 0, 0}, {2, 1, 2}).gameObject().AddComponent<TriggerRecorder>();
  // A body's solid capsule over a solid crate: push-out, no trigger.
  Box("Crate", {20, 0.5f, 0}, {1, 1, 1});
  TriggerRecorder& hero = Drifter("Hero", {20, 0.2f, 0}, 0);
  // The hero's own reach volume on a child overlaps his capsule, and the crate.
  GameObject& reach = scene().CreateGameObject("Reach", &hero.transform());
  reach.AddComponent<platform::SphereCollider>().isTrigger = true;
  reach.transform().SetLocalPosition({0, 0.3f, 0});
  TriggerRecorder& reachLog = reach.AddComponent<TriggerRecorder>();
  Steps(5);
  EXPECT_TRUE(sign.log.empty());
  EXPECT_TRUE(kerb.log.empty());
  EXPECT_EQ(reachLog.log, Log{"+Crate"});
  EXPECT_EQ(hero.log, Log{"+Crate"});  // the body's object hears what its parts touch
}

TEST_F(PhysicsTriggerTest, DeactivatingOneSideMidContactEndsItOnceAndReactivatingStartsAgain) {
  TriggerRecorder& pickup = Pickup("Bat", {0, 0.5f, 0});
  TriggerRecorder& hero = Drifter("Hero", {0, 0, 0}, 0);
  Steps(2);
  ASSERT_EQ(hero.log, Log{"+Bat"});

  pickup.gameObject().SetActive(false);
  EXPECT_EQ(hero.log, (Log{"+Bat", "-Bat"}));  // told at once: the volume is gone
  Steps(5);
  EXPECT_EQ(hero.log, (Log{"+Bat", "-Bat"}));
  EXPECT_EQ(pickup.log, Log{"+Hero"});  // an inactive object hears nothing

  pickup.gameObject().SetActive(true);
  Steps(2);
  EXPECT_EQ(hero.log, (Log{"+Bat", "-Bat", "+Bat"}));
  EXPECT_EQ(pickup.log, (Log{"+Hero", "+Hero"}));

  hero.gameObject().SetActive(false);
  Steps(3);
  EXPECT_EQ(pickup.log, (Log{"+Hero", "+Hero", "-Hero"}));
  EXPECT_EQ(hero.exits, 1);
}

TEST_F(PhysicsTriggerTest, DisablingOrRetypingTheColliderEndsTheContactForBothSides) {
  TriggerRecorder& pickup = Pickup("Bat", {0, 0.5f, 0});
  TriggerRecorder& hero = Drifter("Hero", {0, 0, 0}, 0);
  Steps(2);
  auto* volume = pickup.GetComponent<platform::BoxCollider>();
  volume->SetEnabled(false);
  EXPECT_EQ(hero.log, (Log{"+Bat", "-Bat"}));
  EXPECT_EQ(pickup.log, (Log{"+Hero", "-Hero"}));  // still active, so it hears the end too
  volume->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(hero.enters, 2);
  volume->isTrigger = false;  // now a solid crate: the contact ends at the next step
  Steps(1);
  EXPECT_EQ(hero.exits, 2);
  EXPECT_EQ(pickup.exits, 2);
}

TEST_F(PhysicsTriggerTest, DestroyingOneSideMidContactEndsItOnce) {
  TriggerRecorder& pickup = Pickup("Bat", {0, 0.5f, 0});
  TriggerRecorder& hero = Drifter("Hero", {0, 0, 0}, 0);
  Steps(2);
  scene().Destroy(&pickup.gameObject());
  Steps(5);
  EXPECT_EQ(hero.log, (Log{"+Bat", "-Bat"}));
  EXPECT_EQ(scene().Find("Bat"), nullptr);
}

// Picks the thing up: deactivates it from inside its own enter callback.
struct Grabber : platform::Component {
  void OnTriggerEnter(platform::Collider& other) override { other.gameObject().SetActive(false); }
};

TEST_F(PhysicsTriggerTest, AHandlerThatRemovesTheOtherSideGetsItsExitAndNothingBreaks) {
  TriggerRecorder& pickup = Pickup("Bat", {0, 0.5f, 0});
  Pickup("Knife", {0, 1.2f, 0});
  TriggerRecorder& hero = Drifter("Hero", {0, 0, 0}, 0);
  hero.gameObject().AddComponent<Grabber>();
  Steps(3);
  EXPECT_EQ(hero.log, (Log{"+Bat", "-Bat", "+Knife", "-Knife"}));
  EXPECT_EQ(pickup.exits, 0);  // it was inactive by the time the contact ended
  pickup.gameObject().SetActive(true);
  Steps(1);
  EXPECT_EQ(hero.enters, 3);
  EXPECT_EQ(hero.exits, 3);
}

TEST_F(PhysicsTriggerTest, TearingTheSceneDownSendsNoCallbacks) {
  TriggerRecorder& pickup = Pickup("Bat", {0, 0.5f, 0});
  Drifter("Hero", {0, 0, 0}, 0);
  Steps(2);
  ASSERT_EQ(pickup.enters, 1);
  static int exitsDuringTeardown = 0;
  struct Counter : platform::Component {
    void OnTriggerExit(platform::Collider&) override { ++exitsDuringTeardown; }
  };
  pickup.gameObject().AddComponent<Counter>();
  platform::SceneManager::SetActiveScene(std::make_unique<platform::Scene>("Next"));
  EXPECT_EQ(exitsDuringTeardown, 0);
}

}  // namespace
