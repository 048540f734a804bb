/*
 * Checks how named effects are spawned from pools, on a small scene built in code with prefabs
 * held in memory. A test adds its pools under the manager object, adjusts them and then calls
 * Init, which finds the active pools and fills them with switched-off copies. After that a spawn
 * goes by name to a pool, which hands out its first free copy or grows. The copy's own timer
 * component switches it off and so frees it again. Results are read from pooledObjects(), whose
 * order the tests rely on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "TestRuntime.h"
#include "effects/DestroyMe.h"
#include "effects/EffectVisual.h"
#include "effects/ExplosionManager.h"
#include "effects/ExplosionManagerGateway.h"
#include "effects/Pool.h"
#include "effects/SelfDestruct.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace app {
void RegisterEffectsTypes();
}

namespace {

using game::ExplosionManager;
using game::ExplosionManagerGateway;
using game::Pool;
using platform::GameObject;
using platform::Vector3;

std::shared_ptr<const platform::Prefab> EffectPrefab(nlohmann::json components, bool active = true) {
  nlohmann::json root = {{"name", "Spark"}, {"active", active}, {"components", std::move(components)}};
  return std::make_shared<platform::Prefab>("Test/Spark", "test-spark.json", std::move(root));
}

// Defaults everywhere: a pool of an effect that switches itself off after 4 seconds.
std::shared_ptr<const platform::Prefab> SelfDestructingSpark() {
  return EffectPrefab(nlohmann::json::array({{{"type", "SelfDestruct"}}}));
}

class ExplosionPoolTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterEffectsTypes();
    managerObject = &scene().CreateGameObject("ExplosionManager");
    manager = &managerObject->AddComponent<ExplosionManager>();
  }

  // Call this before manager->Init(), which gathers the pools and makes their copies; poolName is
  // the name that spawns look for. The scene owns the child and its pool.
  Pool& AddPool(const std::string& name, std::shared_ptr<const platform::Prefab> prototype) {
    GameObject& child = scene().CreateGameObject(name + "Pool", &managerObject->transform());
    Pool& pool = child.AddComponent<Pool>();
    pool.poolName = name;
    pool.pooledObject = std::move(prototype);
    return pool;
  }

  static int ActiveCopies(const Pool& pool) {
    int active = 0;
    for (const auto& copy : pool.pooledObjects()) active += copy && copy->activeInHierarchy() ? 1 : 0;
    return active;
  }

  GameObject* managerObject = nullptr;
  ExplosionManager* manager = nullptr;
};

TEST_F(ExplosionPoolTest, DefaultPoolMakesFiveCopiesGrowsToTenAndThenRefuses) {
  Pool& pool = AddPool("hit", SelfDestructingSpark());
  manager->Init();

  ASSERT_EQ(pool.pooledObjects().size(), 5u);
  EXPECT_EQ(ActiveCopies(pool), 0);
  for (const auto& copy : pool.pooledObjects()) EXPECT_EQ(copy->transform().parent(), &pool.transform());

  // The spawn number is used as x, so a position later tells which spawn took which copy.
  for (int i = 0; i < 5; ++i) manager->SpawnExplosion("hit", Vector3(float(i), 1.0f, 0.0f));
  EXPECT_EQ(pool.pooledObjects().size(), 5u) << "the first five spawns use the ready copies";
  EXPECT_EQ(ActiveCopies(pool), 5);

  // With all five copies in use each further spawn adds one, up to ten. The new copy goes to the
  // end of the list, so index i still holds spawn i.
  for (int i = 5; i < 10; ++i) manager->SpawnExplosion("hit", Vector3(float(i), 1.0f, 0.0f));
  ASSERT_EQ(pool.pooledObjects().size(), 10u);
  EXPECT_EQ(ActiveCopies(pool), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(pool.pooledObjects()[i]->transform().position(), Vector3(float(i), 1.0f, 0.0f));
    EXPECT_EQ(pool.pooledObjects()[i]->transform().parent(), &pool.transform());
  }

  // No earlier spawn uses x = 99, so finding it would mean that a busy copy had been taken over.
  manager->SpawnExplosion("hit", Vector3(99.0f, 0.0f, 0.0f));
  EXPECT_EQ(pool.pooledObjects().size(), 10u) << "the 11th spawn finds the pool full";
  for (const auto& copy : pool.pooledObjects()) EXPECT_NE(copy->transform().position().x, 99.0f);

  // Once the copies have switched themselves off, spawning works again.
  Advance(4.1f);
  // No time passed between the ten spawns, so all their 4-second timers have run out at 4.1.
  EXPECT_EQ(ActiveCopies(pool), 0);
  manager->SpawnExplosion("hit", Vector3(99.0f, 0.0f, 0.0f));
  EXPECT_EQ(pool.pooledObjects()[0]->transform().position().x, 99.0f);
  EXPECT_EQ(ActiveCopies(pool), 1);
}

TEST_F(ExplosionPoolTest, PoolThatMayNotGrowKeepsItsInitialCopies) {
  Pool& pool = AddPool("dust", SelfDestructingSpark());
  // Both settings come before Init, which makes the copies: three are made, and spawns 3 to 5 find
  // none free and are dropped.
  pool.pooledAmount = 3;
  pool.willGrow = false;
  manager->Init();

  for (int i = 0; i < 6; ++i) manager->SpawnExplosion("dust", Vector3(float(i), 0.0f, 0.0f));
  EXPECT_EQ(pool.pooledObjects().size(), 3u);
  EXPECT_EQ(ActiveCopies(pool), 3);
  EXPECT_EQ(pool.GetPooledObject(), nullptr);
}

TEST_F(ExplosionPoolTest, SwitchedOffCopyIsHandedOutFirstFromTheStartOfTheList) {
  Pool& pool = AddPool("blood", SelfDestructingSpark());
  manager->Init();

  for (int i = 0; i < 3; ++i) manager->SpawnExplosion("blood", Vector3(0.0f));  // copies 0..2 at t = 0
  Advance(2.0f);
  manager->SpawnExplosion("blood", Vector3(0.0f));  // copies 3 and 4 at t = 2
  manager->SpawnExplosion("blood", Vector3(0.0f));

  // The clock reaches 3.9 and then 4.1. Copies 0 to 2 are due at 4, while 3 and 4, started at 2,
  // are due at 6.
  Advance(1.9f);
  EXPECT_EQ(ActiveCopies(pool), 5) << "nothing is switched off before 4 seconds";
  Advance(0.2f);
  EXPECT_FALSE(pool.pooledObjects()[0]->activeSelf());
  EXPECT_FALSE(pool.pooledObjects()[2]->activeSelf());
  EXPECT_TRUE(pool.pooledObjects()[3]->activeSelf());

  manager->SpawnExplosion("blood", Vector3(7.0f, 0.0f, 0.0f));
  EXPECT_TRUE(pool.pooledObjects()[0]->activeSelf());
  EXPECT_EQ(pool.pooledObjects()[0]->transform().position().x, 7.0f);
  EXPECT_EQ(pool.pooledObjects().size(), 5u);

  // A fresh spawn restarts the copy's own timer.
  Advance(3.9f);
  // Spawned again at 4.1, copy 0 is due at 8.1, so it is on at 8.0 and off at 8.2.
  EXPECT_TRUE(pool.pooledObjects()[0]->activeSelf());
  Advance(0.2f);
  EXPECT_FALSE(pool.pooledObjects()[0]->activeSelf());
}

TEST_F(ExplosionPoolTest, DestroyMeSwitchesItsEffectOffAfterItsOwnTimer) {
  Pool& pool = AddPool("coin", EffectPrefab(nlohmann::json::array({{{"type", "destroyMe"}}})));
  pool.pooledAmount = 1;
  manager->Init();

  manager->SpawnExplosion("coin", Vector3(0.0f));
  // The timer's default is 10 seconds, so the copy is on at 9.9 and off at 10.1. It stays in the
  // pool, switched off rather than destroyed.
  Advance(9.9f);
  EXPECT_TRUE(pool.pooledObjects()[0]->activeSelf());
  Advance(0.2f);
  EXPECT_FALSE(pool.pooledObjects()[0]->activeSelf());
}

TEST_F(ExplosionPoolTest, UnknownNamesAndMissingManagersSpawnNothing) {
  Pool& pool = AddPool("hit", SelfDestructingSpark());
  manager->Init();
  // Counted after Init, so the pool's own copies are included and a stray spawn would change the
  // number.
  const size_t objects = scene().objects().size();

  manager->SpawnExplosion("coin", Vector3(0.0f));
  manager->SpawnExplosion("Hit", Vector3(0.0f));  // names are case-sensitive
  manager->SpawnExplosion("", Vector3(0.0f));
  manager->SpawnExplosion(static_cast<Pool*>(nullptr), Vector3(0.0f));
  // A gateway made without a manager accepts the call and does nothing.
  ExplosionManagerGateway().SpawnExplosion("hit", Vector3(0.0f));

  EXPECT_EQ(ActiveCopies(pool), 0);
  EXPECT_EQ(scene().objects().size(), objects);
  EXPECT_TRUE(log.entries().empty()) << "an unknown effect reports nothing";

  ExplosionManagerGateway gateway(manager);
  gateway.SpawnExplosion("hit", Vector3(2.0f, 0.0f, 0.0f));
  EXPECT_EQ(ActiveCopies(pool), 1);

  // A gateway kept after its level's manager is gone does nothing.
  scene().Destroy(managerObject);
  Frames(1);
  // The gateway reports null here instead of a stale pointer to the destroyed manager.
  EXPECT_EQ(gateway.explosionManager(), nullptr);
  gateway.SpawnExplosion("hit", Vector3(0.0f));
}

TEST_F(ExplosionPoolTest, OnlyActivePoolsAreServedAndADuplicateNameKeepsTheFirst) {
  Pool& first = AddPool("hit", SelfDestructingSpark());
  Pool& second = AddPool("hit", SelfDestructingSpark());
  Pool& hidden = AddPool("dust", SelfDestructingSpark());
  // Switched off before Init, so the manager does not serve this pool at all.
  hidden.gameObject().SetActive(false);
  manager->Init();

  EXPECT_EQ(manager->FindExplosionPoolWith("hit"), &first);
  EXPECT_EQ(manager->FindExplosionPoolWith("dust"), nullptr);
  EXPECT_TRUE(second.pooledObjects().empty());
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "a second pool is named \"hit\""));
}

TEST_F(ExplosionPoolTest, ResetPoolReplacesEveryCopyAndLostCopiesAreNotHandedOut) {
  Pool& pool = AddPool("hit", SelfDestructingSpark());
  manager->Init();
  manager->SpawnExplosion("hit", Vector3(0.0f));
  // Kept to compare addresses with the new copies; it is not dereferenced after the reset.
  GameObject* old = pool.pooledObjects()[0].get();

  pool.ResetPool();
  ASSERT_EQ(pool.pooledObjects().size(), 5u);
  EXPECT_EQ(ActiveCopies(pool), 0);
  for (const auto& copy : pool.pooledObjects()) EXPECT_NE(copy.get(), old);
  // Counting waits a frame so that the destroyed copies have left the scene's list.
  Frames(1);
  int copiesInScene = 0;
  for (const auto& o : scene().objects()) copiesInScene += o->transform().parent() == &pool.transform() ? 1 : 0;
  EXPECT_EQ(copiesInScene, 5) << "the old copies are gone";

  // A copy destroyed behind the pool's back is dropped, and the pool may make a new one.
  scene().Destroy(pool.pooledObjects()[0].get());
  Frames(1);
  GameObject* next = pool.GetPooledObject();
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->destroyed());
  // Five less the lost one: a free copy was still there, so none had to be made.
  EXPECT_EQ(pool.pooledObjects().size(), 4u);
}

TEST_F(ExplosionPoolTest, PoolWithoutPrototypeSaysSoAndSpawnsNothing) {
  Pool& pool = AddPool("hit", nullptr);
  manager->Init();
  // Init reports the missing prototype by pool name; the spawn after it finds no copy and does
  // nothing.
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "Pool \"hit\""));
  manager->SpawnExplosion("hit", Vector3(0.0f));
  EXPECT_TRUE(pool.pooledObjects().empty());
}

}  // namespace
