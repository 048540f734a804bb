/*
 * Checks the shipped enemy and wave content by running it. The first tests instantiate the enemy
 * blueprints, the waves and an authored wave system and inspect their parts. The later ones fight:
 * frames are advanced, enemies approach and strike, and their blows arrive in the fixture's
 * recorder, where damage, sender and timing are compared with what the enemy's AI announced. Tests
 * that hit back do so through EnemyAI::Hit, with the fixture's player as the inflictor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "combat/HealthSystem.h"
#include "combat/PunkAnimator.h"
#include "effects/ExplosionManager.h"
#include "effects/ExplosionManagerGateway.h"
#include "enemies/BlowWindUp.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyScore.h"
#include "enemies/EnemyStateSeam.h"
#include "enemies/EnemyWaveData.h"
#include "enemies/IPooleable.h"
#include "enemies/IStoppableEnemy.h"
#include "enemies/MyEnemy.h"
#include "enemies/MyEnemyWaveSystem.h"
#include "enemies/SimplePoolScript.h"
#include "enemies/Stage.h"
#include "enemies/StageData.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/FigureLook.h"
#include "platform/resources/Resources.h"

namespace app {
void RegisterWaveDataTypes();
void RegisterFlowTypes();
}  // namespace app

namespace {

using game::EnemyAI;
using platform::GameObject;
using platform::Vector3;

// One shipped enemy: the resource path of its blueprint and whether its record must say it is a
// boss.
struct Kind {
  const char* path;
  bool boss;
};
// Both the blueprint test and the wind-up test walk this table, so an enemy added here is held to
// the rules of both.
const Kind kKinds[] = {{"Enemies/Punk", false},
                       {"Enemies/Brawler", false},
                       {"Enemies/Knifer", false},
                       {"Enemies/BossBruiser", true},
                       {"Enemies/BossChain", true}};

class EnemiesContentTest : public enemies_testing::EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    app::RegisterWaveDataTypes();
    app::RegisterFlowTypes();
    // Set after the base fixture's own setup, so the paths in these tests load from the default
    // content root.
    platform::Resources::SetContentRoot(platform::Resources::DefaultContentRoot());
  }
};

TEST_F(EnemiesContentTest, EveryEnemyBlueprintIsACompleteFighter) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.path);
    // Clears what the previous kind logged, so the check after instantiation judges this blueprint
    // alone.
    log.Clear();
    auto prefab = platform::Resources::LoadPrefab(kind.path);
    ASSERT_NE(prefab, nullptr);
    GameObject* enemy = scene().Instantiate(*prefab, Vector3(0.0f), platform::math::Identity());
    ASSERT_NE(enemy, nullptr);
    // Anything above a plain message counts as a failure, so a blueprint that loads with a warning
    // does not pass.
    for (const auto& e : log.entries()) EXPECT_EQ(e.level, platform::Log::Level::Plain) << e.message;

    EXPECT_EQ(enemy->tag(), "Enemy");
    EXPECT_EQ(enemy->layer(), platform::Layers::Enemy);
    EXPECT_NE(enemy->GetComponent<game::IPooleable>(), nullptr);
    auto* record = enemy->GetComponent<game::MyEnemy>();
    // Pointers that later lines go through are asserted, since carrying on with a null would crash
    // the run; the others are only expected, so that one pass reports several gaps.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->IsABoss(), kind.boss);
    EXPECT_NE(enemy->GetComponent<game::HealthSystem>(), nullptr);
    EXPECT_NE(enemy->GetComponent<game::EnemyScore>(), nullptr);
    EXPECT_NE(enemy->GetComponent<game::IStoppableEnemy>(), nullptr);
    EXPECT_NE(enemy->GetComponent<platform::Rigidbody>(), nullptr);
    EXPECT_NE(enemy->GetComponent<platform::CapsuleCollider>(), nullptr);

    auto* ai = enemy->GetComponent<EnemyAI>();
    ASSERT_NE(ai, nullptr);
    ASSERT_NE(ai->unitAnimator.get(), nullptr);
    EXPECT_NE(dynamic_cast<game::PunkAnimator*>(ai->unitAnimator.get()), nullptr);
    ASSERT_NE(ai->GFX.get(), nullptr);
    // The figure has to be an object of its own below the enemy and not the root that carries the
    // logic.
    EXPECT_NE(ai->GFX.get(), enemy);
    EXPECT_NE(ai->GFX->GetComponent<platform::FigureLook>(), nullptr);
    auto* animator = ai->GFX->GetComponent<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->controller(), nullptr);
    ASSERT_FALSE(ai->AttackList.empty());
    for (const auto& attack : ai->AttackList) {
      // A trigger name the controller lacks would start no animation, and the hit frame that lands
      // the blow is part of that animation.
      EXPECT_TRUE(animator->HasParameter(platform::Animator::StringToHash(attack.animTrigger))) << attack.animTrigger;
      EXPECT_GT(attack.damage, 0);
      EXPECT_GT(attack.CollSize, 0.0f);
    }
    EXPECT_EQ(ai->CollisionLayer, platform::Layers::Mask(platform::Layers::Environment));
  }
}

TEST_F(EnemiesContentTest, TheShippedWavesFieldEnemiesOfTheRightKind) {
  auto waves = platform::Resources::Load<game::EnemyWaveData>("Waves/CityStreets");
  ASSERT_NE(waves, nullptr);
  ASSERT_FALSE(waves->waves.empty());
  // Looked at before the entries are walked: a blueprint that could not be found would be reported
  // by this warning.
  EXPECT_FALSE(log.Contains(platform::Log::Level::Warning, "no blueprint"));
  for (size_t i = 0; i < waves->waves.size(); ++i) {
    SCOPED_TRACE("wave " + std::to_string(i));
    const auto& wave = waves->waves[i];
    ASSERT_FALSE(wave.enemyPrefabs.empty());
    // Instantiates the blueprint, checks that it can be pooled and has a record, and tells whether
    // it is a boss. A blueprint without a record yields false, which would pass as an ordinary
    // enemy, so the expectation inside is what catches it.
    auto kindOf = [&](const std::shared_ptr<const platform::Prefab>& blueprint) {
      GameObject* o = scene().Instantiate(*blueprint);
      auto* record = o ? o->GetComponent<game::MyEnemy>() : nullptr;
      EXPECT_NE(record, nullptr) << blueprint->resourcePath();
      EXPECT_NE(o ? o->GetComponent<game::IPooleable>() : nullptr, nullptr) << blueprint->resourcePath();
      return record && record->IsABoss();
    };
    for (const auto& bp : wave.enemyPrefabs) EXPECT_FALSE(kindOf(bp)) << bp->resourcePath() << " is an ordinary enemy";
    for (const auto& bp : wave.bossPrefab) EXPECT_TRUE(kindOf(bp)) << bp->resourcePath() << " is a boss";
  }
}

// The wave system as the game-manager resource carries it: a child of the manager, with its
// pools beside it and its tuning authored.
TEST_F(EnemiesContentTest, AnAuthoredWaveSystemFindsItsPoolsAndWaves) {
  // The container is given as a path from the manager's root down to the very object that holds
  // this pool; the check further down confirms that it resolves to that object.
  nlohmann::json pool = {{"type", "SimplePoolScript"},
                         {"maxPoolCount", 12},
                         {"minObjectsToBeReady", 3},
                         {"objectContainer", "EnemyWaveSystem/EnemyPool"}};
  nlohmann::json bossPool = {{"type", "SimplePoolScript"},
                             {"maxPoolCount", 1},
                             {"minObjectsToBeReady", 1},
                             {"objectContainer", "EnemyWaveSystem/BossPool"}};
  nlohmann::json system = {{"type", "MyEnemyWaveSystem"},
                           {"minimunDistanceToPlayer", 4.5},
                           {"timeBettwenWaves", 4},
                           {"timeBettwenEnemies", 1.5},
                           {"timeToResetSingleEnemy", 2.5},
                           {"enemyPool", "EnemyWaveSystem/EnemyPool"},
                           {"bossPool", "EnemyWaveSystem/BossPool"},
                           {"waveData", "Waves/CityStreets"}};
  nlohmann::json root = {
      {"name", "MyGameManager"},
      {"children",
       {{{"name", "EnemyWaveSystem"},
         {"components", {system}},
         {"children",
          {{{"name", "EnemyPool"}, {"components", {pool}}}, {{"name", "BossPool"}, {"components", {bossPool}}}}}}}}};
  platform::Prefab prefab("Manager/Test", "test-manager.json", root);
  GameObject* manager = scene().Instantiate(prefab);
  ASSERT_NE(manager, nullptr);
  auto* waves = manager->GetComponentInChildren<game::MyEnemyWaveSystem>();
  ASSERT_NE(waves, nullptr);
  // The system names its pools by path although they are its own children, so a null here means
  // that the path was not resolved.
  ASSERT_NE(waves->enemyPool, nullptr);
  ASSERT_NE(waves->bossPool, nullptr);
  EXPECT_EQ(waves->enemyPool->maxPoolCount, 12);
  EXPECT_EQ(waves->enemyPool->minObjectsToBeReady, 3);
  EXPECT_EQ(waves->enemyPool->objectContainer, &waves->enemyPool->gameObject());
  EXPECT_EQ(waves->bossPool->maxPoolCount, 1);
  ASSERT_NE(waves->waveData, nullptr);
  EXPECT_FLOAT_EQ(waves->minimunDistanceToPlayer, 4.5f);
  EXPECT_FLOAT_EQ(waves->timeBettwenWaves, 4.0f);
  EXPECT_FLOAT_EQ(waves->timeBettwenEnemies, 1.5f);
  EXPECT_FLOAT_EQ(waves->timeToResetSingleEnemy, 2.5f);
  EXPECT_FALSE(log.Contains(platform::Log::Level::Warning, "MyGameManager"));

  // A negative wait is refused with the file and the field named.
  system["timeBettwenEnemies"] = -1;
  // A JSON value is copied when it is put into another, so changing `system` alone leaves `root`
  // as it was; the changed copy has to be stored again.
  root["children"][0]["components"] = {system};
  platform::Prefab broken("Manager/Broken", "broken-manager.json", root);
  log.Clear();
  // The whole instantiation fails on the bad field: no manager with a default wait in its place is
  // returned.
  EXPECT_EQ(scene().Instantiate(broken), nullptr);
  EXPECT_TRUE(log.Contains("broken-manager.json"));
  EXPECT_TRUE(log.Contains("timeBettwenEnemies"));
}

// The shipped waves and enemies, headless: enemies come, walk up to the fighter and land their
// blows through their animation's hit frames; the fighter beats each one as it comes close,
// the boss follows and the next wave begins.
TEST_F(EnemiesContentTest, AShippedWaveIsFoughtToItsEnd) {
  auto managerPrefab = platform::Resources::LoadPrefab("Manager/ExplosionManager");
  ASSERT_NE(managerPrefab, nullptr);
  GameObject* effects = scene().Instantiate(*managerPrefab);
  ASSERT_NE(effects, nullptr);
  auto* explosions = effects->GetComponent<game::ExplosionManager>();
  // Done before the gateway made from this manager is given to the wave system.
  explosions->Init();

  GameObject& stageObject = scene().CreateGameObject("Stage");
  auto& stage = stageObject.AddComponent<game::Stage>();
  stage.stageData = std::make_shared<game::StageData>();
  stage.stageData->SetLeftBoundary(-10.0f);
  stage.stageData->SetRightBoundary(40.0f);

  GameObject& systemObject = scene().CreateGameObject("EnemyWaveSystem");
  // Makes a pool that keeps its objects under itself. The pointer it returns belongs to the
  // scene's component and stays usable after the lambda ends.
  auto makePool = [&](const char* name, int minReady, int max) {
    GameObject& o = scene().CreateGameObject(name, &systemObject.transform());
    auto& pool = o.AddComponent<game::SimplePoolScript>();
    pool.objectContainer = &o;
    pool.minObjectsToBeReady = minReady;
    pool.maxPoolCount = max;
    return &pool;
  };
  auto& waves = systemObject.AddComponent<game::MyEnemyWaveSystem>();
  waves.enemyPool = makePool("EnemyPool", 2, 20);
  waves.bossPool = makePool("BossPool", 1, 1);
  waves.waveData = platform::Resources::Load<game::EnemyWaveData>("Waves/CityStreets");
  ASSERT_NE(waves.waveData, nullptr);
  waves.minimunDistanceToPlayer = 4.0f;
  std::vector<int> begun;
  int bossesReleased = 0;
  // These callbacks drive the whole fight: the system being ready releases two enemies, the last
  // ordinary kill releases the boss, and the start of a wave is noted. They are set before Init,
  // so none of its events can be missed.
  waves.onMyEnemyWaveSystemReady = [&] { waves.ReleaseNextEnemyFromCurrentWave(2); };
  waves.onAllSimpleEnemiesWereKilled = [&] { waves.ReleaseNextBossFromCurrentWave(); };
  waves.onWaveAboutToBegin = [&](int wave) {
    begun.push_back(wave);
    // Changed on the wave that is about to begin, and so before its enemies are counted out.
    waves.CurrentWave()->EnemyCount = 4;  // a short wave keeps the test quick
  };
  waves.onEnemyRelase = [&](const std::string& kind) { bossesReleased += kind == "Boss" ? 1 : 0; };

  Frames(1);
  waves.Init(game::ExplosionManagerGateway(explosions), &stage);

  // The fighter strikes whoever has stood within reach for a while, with a blow that fells.
  game::DamageObject fell;
  fell.damage = 1000;
  fell.inflictor.Set(player);
  // Holds each enemy with the time it first came within reach. The entry stays if the enemy steps
  // back, and is erased when it falls, so a pooled object that is fielded again starts a new
  // count.
  std::vector<std::pair<GameObject*, float>> inReachSince;
  int felled = 0;
  // The limit is in game time, so a fight that gets stuck ends after 240 s and fails on the checks
  // below. Normally the loop ends as soon as the second wave has begun.
  const float end = platform::Time::time() + 240.0f;
  while (platform::Time::time() < end && begun.size() < 2) {
    Frames(1);
    for (game::SimplePoolScript* pool : {waves.enemyPool, waves.bossPool}) {
      for (const auto& ref : pool->pooledObjects()) {
        GameObject* enemy = ref.get();
        // Pools also hold objects waiting for use; only the active ones are in the fight.
        if (!enemy || !enemy->activeSelf()) continue;
        auto* ai = enemy->GetComponent<EnemyAI>();
        // Reach is measured from x = 0 to 1.6 on either side. The dead are skipped so that one
        // enemy is not felled twice.
        if (ai->IsDead() || std::fabs(enemy->transform().position().x) > 1.6f) continue;
        auto it = std::find_if(inReachSince.begin(), inReachSince.end(), [&](auto& p) { return p.first == enemy; });
        if (it == inReachSince.end()) {
          // The first sighting only starts the clock. The four seconds that follow give the enemy
          // time to land blows of its own, which the checks at the end need.
          inReachSince.emplace_back(enemy, platform::Time::time());
        } else if (platform::Time::time() - it->second > 4.0f) {
          game::EnemyStateSeam::Set(*ai, game::UNITSTATE::IDLE);  // a blow through its guard
          ai->defendChance = 0.0f;
          ai->Hit(fell, game::DIRECTION::Right);
          // Counted only if the blow really felled the enemy. Otherwise its entry stays and it is
          // struck again in the next frame.
          if (ai->IsDead()) {
            ++felled;
            inReachSince.erase(it);
          }
        }
      }
    }
  }

  EXPECT_EQ(begun, (std::vector<int>{0, 1}));
  // The first wave was cut to 4 enemies, and with its boss that makes 5. More is possible, since
  // the second wave has begun by then.
  EXPECT_GE(felled, 5) << "four enemies and the boss";
  EXPECT_EQ(bossesReleased, 1);
  ASSERT_FALSE(blows->blows.empty()) << "the enemies' hit frames reached the fighter";
  for (const auto& b : blows->blows) {
    EXPECT_GT(b.damage, 0);
    ASSERT_NE(b.inflictor, nullptr);
    EXPECT_EQ(b.inflictorTag, "Enemy");
  }
  // Warnings are let through here; errors and exceptions anywhere in the fight are not.
  for (const auto& e : log.entries()) {
    EXPECT_NE(e.level, platform::Log::Level::Error) << e.message;
    EXPECT_NE(e.level, platform::Log::Level::Exception) << e.message;
  }
}

// Each blow of each shipped enemy, struck at a fighter who stands still beside it: a wind-up a
// person can read comes first (announced as soon as the attack starts, in a pose unlike the
// idle one), and the blow lands when the announcement said, never sooner than the floor.
TEST_F(EnemiesContentTest, EveryShippedBlowWindsUpLongEnoughToBeSeen) {
  constexpr float kFrame = 1.0f / 60.0f;
  // Degrees a joint must move away from the idle pose for the wind-up to read as one.
  constexpr float kDistinctJoint = 20.0f;
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.path);
    auto prefab = platform::Resources::LoadPrefab(kind.path);
    ASSERT_NE(prefab, nullptr);
    // Stands 1.0 away from the origin, the distance that the reach check below counts on.
    GameObject* enemy = scene().Instantiate(*prefab, Vector3(1.0f, 0.0f, 0.0f), platform::math::Identity());
    ASSERT_NE(enemy, nullptr);
    enemy->GetComponent<game::MyEnemy>()->Init(1, game::ExplosionManagerGateway(), "Sparring");
    auto* ai = enemy->GetComponent<EnemyAI>();
    ai->defendChance = 0.0f;
    const platform::Animator* animator = ai->unitAnimator->animator;
    // The reference for the wind-up's pose is the first instant of the clip in the controller's
    // default state, sampled directly, so it does not depend on what the animator is playing.
    const platform::Pose idle =
        animator->controller()->states()[static_cast<size_t>(animator->controller()->defaultState())].clip->SamplePose(
            0.0);

    std::map<std::string, float> windUpOf;  // trigger → seconds from the attack's start to its blow
    std::optional<game::BlowWindUp> announced;
    float widestJoint = 0.0f;
    // The recorder keeps its blows from one kind to the next, so a new blow is recognised by the
    // growing count and not by a list that is no longer empty.
    size_t blowsBefore = blows->blows.size();
    const float end = platform::Time::time() + 40.0f;
    // Results are kept by trigger, so the loop ends early only when there are as many different
    // triggers as attacks. Two attacks sharing one would run into the 40 s limit and fail the
    // count at the end.
    while (platform::Time::time() < end && windUpOf.size() < ai->AttackList.size()) {
      Frames(1, kFrame);
      const float now = platform::Time::time();
      if (auto windUp = ai->WindingUp()) {
        // WindingUp is asked in each frame and gives the same announcement while it lasts; a
        // different start time marks a new attack. The widest joint then starts again from zero,
        // so an earlier attack's pose cannot help this one.
        if (!announced || announced->startTime != windUp->startTime) {
          EXPECT_NEAR(windUp->startTime, now, 1e-4f) << "announced in the frame the attack starts";
          announced = windUp;
          widestJoint = 0.0f;
        }
        // The 0.3 allows for a reach that ends a little short of the fighter's centre: 0.7 or more
        // is enough for a distance of 1.0.
        EXPECT_GE(windUp->reachAhead, 1.0f - 0.3f) << "the blow reaches a fighter standing 1.0 away";
        // Only the second half of the wind-up is measured, when the pose has had time to move away
        // from the one before it.
        if (windUp->Progress(now) > 0.5f) {
          const platform::Pose pose = animator->CurrentPose();
          for (size_t j = 0; j < pose.angles.size(); ++j) {
            // Keeps the largest difference of a single joint over these frames. One joint moved by
            // 20 degrees is enough to tell the pose from idle.
            widestJoint = std::max(widestJoint, std::fabs(pose.angles[j] - idle.angles[j]));
          }
        }
      }
      // The checks below belong to the frame in which a blow landed; other frames end here.
      if (blows->blows.size() == blowsBefore) continue;
      blowsBefore = blows->blows.size();
      ASSERT_TRUE(announced.has_value()) << "a blow landed unannounced";
      const std::string trigger = ai->LastAttack()->animTrigger;
      SCOPED_TRACE(trigger);
      EXPECT_FALSE(ai->WindingUp().has_value()) << "a landed blow is no longer coming";
      // Blows are noticed once per frame, so the time read can differ from the announced one by up
      // to a frame.
      EXPECT_NEAR(now, announced->hitTime, kFrame + 1e-4f) << "it lands when it said it would";
      EXPECT_GE(now - announced->startTime, game::BlowWindUp::kFloor);
      EXPECT_GE(widestJoint, kDistinctJoint) << "the wind-up's pose reads apart from standing idle";
      windUpOf[trigger] = now - announced->startTime;
    }
    EXPECT_EQ(windUpOf.size(), ai->AttackList.size()) << "every blow of the kind was seen";
    // Takes this enemy out of the fight, since a blow from it would otherwise be credited to the
    // next kind.
    enemy->SetActive(false);
  }
}

// A blow struck while the enemy winds up stops its blow: it never lands, and nothing says it is
// still coming.
TEST_F(EnemiesContentTest, AHitDuringTheWindUpStopsTheBlow) {
  auto prefab = platform::Resources::LoadPrefab("Enemies/Punk");
  ASSERT_NE(prefab, nullptr);
  GameObject* enemy = scene().Instantiate(*prefab, Vector3(1.0f, 0.0f, 0.0f), platform::math::Identity());
  ASSERT_NE(enemy, nullptr);
  enemy->GetComponent<game::MyEnemy>()->Init(1, game::ExplosionManagerGateway(), "Sparring");
  auto* ai = enemy->GetComponent<EnemyAI>();
  ai->defendChance = 0.0f;
  // Waits for the first wind-up, at most 600 frames; the assertion after the loop tells a wind-up
  // from a wait that ran out.
  for (int frame = 0; frame < 600 && !ai->WindingUp(); ++frame) Frames(1);
  ASSERT_TRUE(ai->WindingUp().has_value());
  // Read before the hit, because the announcement is gone afterwards and the wait below still
  // needs the time.
  const float hitTime = ai->WindingUp()->hitTime;

  game::DamageObject jab;
  // One point of damage, unlike the 1000 of the wave fight: a light blow must be enough to
  // interrupt.
  jab.damage = 1;
  jab.inflictor.Set(player);
  ai->Hit(jab, game::DIRECTION::Right);
  EXPECT_FALSE(ai->WindingUp().has_value());
  while (platform::Time::time() < hitTime + 0.3f) Frames(1);
  // By now 0.3 s have passed since the announced moment, so a blow that was merely late would have
  // been recorded too.
  EXPECT_TRUE(blows->blows.empty()) << "the interrupted blow landed";
}

}  // namespace
