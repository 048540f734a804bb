/*
 * Tests an object pool that fills itself by one copy a second and hands out idle copies slot by
 * slot. The fixture sets up a pool with a separate container and notes how often and when the pool
 * reports ready. Tests call Init with blueprints and a count, let time pass, then look at the
 * pooled objects, the result of Get or the log. Get gives nothing until the pool is ready, so
 * tests advance time before asking for objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "TestRuntime.h"
#include "enemies/IPooleable.h"
#include "enemies/IStoppeable.h"
#include "enemies/SimplePoolScript.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Prefab.h"

namespace app {
void RegisterEnemiesTypes();
}

namespace {

using game::SimplePoolScript;
using platform::GameObject;
using BlueprintPtr = std::shared_ptr<const platform::Prefab>;

// Counts the freezes the pool asks for.
class FreezeCounter : public game::IStoppeable {
 public:
  void Stop() override { ++stops; }
  int stops = 0;
};

BlueprintPtr Blueprint(const std::string& name, nlohmann::json components) {
  nlohmann::json root = {{"name", name}, {"components", std::move(components)}};
  return std::make_shared<platform::Prefab>("Test/" + name, "test-" + name + ".json", std::move(root));
}

BlueprintPtr Pooleable(const std::string& name) {
  // IPooleable is what the pool insists on, and the second component lets a test see whether Stop
  // reached the copy.
  return Blueprint(name, nlohmann::json::array({{{"type", "IPooleable"}}, {{"type", "FreezeCounter"}}}));
}

class SimplePoolScriptTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterEnemiesTypes();
    // Blueprints name components by text, so the test's own component has to be registered before
    // a copy is created.
    platform::ComponentRegistry::Register<FreezeCounter>("FreezeCounter");
    poolObject = &scene().CreateGameObject("EnemyPool");
    container = &scene().CreateGameObject("Container");
    // The container is a different object from the pool and lies 10 below the origin. That way a
    // test can tell the parent from the owner, and see that copies really sit at the container.
    container->transform().SetPosition(platform::Vector3(0.0f, -10.0f, 0.0f));
    pool = &poolObject->AddComponent<SimplePoolScript>();
    pool->objectContainer = container;
    pool->maxPoolCount = 20;
    pool->minObjectsToBeReady = 2;
    pool->onPoolReady = [this] {
      ++readyCalls;
      readyAt = platform::Time::time();
    };
  }

  int Live() const {
    int n = 0;
    for (const auto& o : pool->pooledObjects()) n += o && !o->destroyed() ? 1 : 0;
    return n;
  }

  GameObject* poolObject = nullptr;
  GameObject* container = nullptr;
  SimplePoolScript* pool = nullptr;
  int readyCalls = 0;
  float readyAt = -1.0f;
};

TEST_F(SimplePoolScriptTest, FillsOneObjectASecondAndReportsReadyOnceAtTheMinimum) {
  pool->Init({Pooleable("Grunt")}, 15);

  // The first copy comes at 1 s and the second at 2 s. With a minimum of two, the pool is one
  // short here and ready at the next check, at 2.05 s.
  Advance(1.95f);
  EXPECT_EQ(pool->createdCount, 1);
  EXPECT_EQ(readyCalls, 0);
  EXPECT_EQ(pool->Get(), nullptr) << "not ready yet";

  Advance(0.1f);
  EXPECT_EQ(readyCalls, 1);
  EXPECT_NEAR(readyAt, 2.0f, 0.02f);
  EXPECT_TRUE(pool->canPoolObject);

  Advance(13.0f);
  EXPECT_EQ(pool->createdCount, 15);
  Advance(5.0f);
  EXPECT_EQ(pool->createdCount, 15) << "filling stops at the requested count";
  EXPECT_EQ(readyCalls, 1);
  ASSERT_EQ(Live(), 15);
  for (const auto& o : pool->pooledObjects()) {
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->transform().parent(), &container->transform());
    EXPECT_EQ(o->GetComponent<game::IPooleable>()->PooledFrom(), poolObject);
    EXPECT_FLOAT_EQ(o->transform().position().y, -10.0f);
  }
}

TEST_F(SimplePoolScriptTest, ARequestAboveTheMaximumGivesTheMaximum) {
  pool->maxPoolCount = 4;
  pool->Init({Pooleable("Grunt")}, 10);
  EXPECT_EQ(pool->poolCount, 4);
  // Long enough for all ten requested copies at one a second, so stopping at four is due to the
  // limit and not to the clock.
  Advance(10.0f);
  EXPECT_EQ(Live(), 4);
}

TEST_F(SimplePoolScriptTest, OnlyTheFirstBlueprintIsCopied) {
  pool->Init({Pooleable("First"), Pooleable("Second"), Pooleable("Third")}, 3);
  Advance(3.05f);
  ASSERT_EQ(Live(), 3);
  for (const auto& o : pool->pooledObjects()) EXPECT_EQ(o->name(), "First");
}

TEST_F(SimplePoolScriptTest, GetLooksOnlyAtTheCurrentSlotAndWraps) {
  pool->Init({Pooleable("Grunt")}, 3);
  Advance(3.05f);
  ASSERT_EQ(Live(), 3);
  GameObject* first = pool->pooledObjects()[0].get();
  GameObject* second = pool->pooledObjects()[1].get();
  GameObject* third = pool->pooledObjects()[2].get();

  EXPECT_EQ(pool->Get(), first);
  first->SetActive(true);  // now in the fight
  EXPECT_EQ(pool->Get(), second);
  EXPECT_EQ(pool->Get(), third);
  // A failed call still moves on. The calls look at slots 0, 1, 2, 0 and 1: the fourth meets the
  // active first object and gives nothing, the fifth finds slot 1 idle.
  EXPECT_EQ(pool->Get(), nullptr) << "slot 0 is busy; the idle slots are not searched";
  EXPECT_EQ(pool->Get(), second) << "the next slot is idle again";
}

TEST_F(SimplePoolScriptTest, ABossPoolOfOneHandsOutItsBossOnlyWhileIdle) {
  pool->minObjectsToBeReady = 1;
  pool->Init({Pooleable("Boss")}, 1);
  Advance(1.05f);
  GameObject* boss = pool->Get();
  ASSERT_NE(boss, nullptr);
  boss->SetActive(true);
  EXPECT_EQ(pool->Get(), nullptr);
  boss->SetActive(false);
  // With one slot the turn comes back to the same place, so the same boss is handed out again once
  // it is inactive.
  EXPECT_EQ(pool->Get(), boss);
}

TEST_F(SimplePoolScriptTest, InitDuringFillingStartsOverAtTheNormalRate) {
  pool->Init({Pooleable("Grunt")}, 15);
  Advance(3.5f);
  ASSERT_EQ(pool->createdCount, 3);
  // Weak references, because the second Init destroys these objects; a plain pointer could not
  // show that they are gone.
  std::vector<platform::WeakRef<GameObject>> old(pool->pooledObjects().begin(), pool->pooledObjects().end());

  const float restart = platform::Time::time();
  pool->Init({Pooleable("Grunt")}, 15);
  EXPECT_EQ(pool->createdCount, 0);
  EXPECT_FALSE(pool->canPoolObject);
  Frames(1);
  for (const auto& o : old) EXPECT_FALSE(o) << "the objects of the first fill are destroyed";

  Advance(5.0f);
  // A first schedule that kept running beside the new one would give about ten copies by now.
  // Ready is reported once per Init, hence two calls in total.
  EXPECT_EQ(pool->createdCount, 5) << "one object a second, not two schedules at once";
  EXPECT_EQ(readyCalls, 2);
  EXPECT_NEAR(readyAt - restart, 2.0f, 0.05f);
}

TEST_F(SimplePoolScriptTest, StopFreezesAndDisableAllDeactivatesEveryHeldObject) {
  pool->Init({Pooleable("Grunt")}, 2);
  Advance(2.05f);
  // Pooled copies start inactive, so they are switched on first; otherwise the check after
  // DisableAll would prove nothing.
  for (const auto& o : pool->pooledObjects()) o->SetActive(true);
  pool->Stop();
  for (const auto& o : pool->pooledObjects()) EXPECT_EQ(o->GetComponent<FreezeCounter>()->stops, 1);
  pool->DisableAll();
  for (const auto& o : pool->pooledObjects()) EXPECT_FALSE(o->activeSelf());
}

TEST_F(SimplePoolScriptTest, BadBlueprintsAreLoggedAndFillingStops) {
  struct Case {
    const char* what;
    SimplePoolScript::Blueprints blueprints;
    bool withContainer;
    const char* logLine;
  };
  const Case cases[] = {
      {"no blueprint", {}, true, "SimplePoolScript EnemyPool: no blueprint to create objects from"},
      {"no IPooleable",
       {Blueprint("Plain", nlohmann::json::array())},
       true,
       "SimplePoolScript EnemyPool: blueprint \"Test/Plain\" carries no IPooleable"},
      {"no container",
       {Pooleable("Grunt")},
       false,
       "SimplePoolScript EnemyPool: no object container to create objects in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one pool and one log. Without clearing, the count below could include lines
    // from an earlier case.
    log.Clear();
    pool->objectContainer = c.withContainer ? container : nullptr;
    const size_t objectsBefore = scene().objects().size();
    pool->Init(c.blueprints, 5);
    // Covers three creation times, at 1, 2 and 3 s. A schedule that was not cancelled would log
    // the same line three times.
    Advance(3.05f);
    EXPECT_TRUE(log.Contains(platform::Log::Level::Error, c.logLine));
    EXPECT_EQ(log.Count(c.logLine), 1) << "the schedule is cancelled after the first failure";
    EXPECT_FALSE(pool->IsInvoking("CreateObject"));
    EXPECT_EQ(pool->Get(), nullptr);
    EXPECT_EQ(scene().objects().size(), objectsBefore) << "nothing half-made stays in the scene";
  }
}

}  // namespace
