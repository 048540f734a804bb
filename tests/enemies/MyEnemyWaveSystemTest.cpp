/*
 * Plays fights through a wave system and its two pools in simulated time, and checks release
 * timing, counts, placement, boss order and logging. The fixture wires the system's callbacks to
 * answers that drive the fight on and to two records, events and released, which the tests
 * compare. A test changes the shared wave data or the callbacks first, then calls StartFight,
 * since Init sends the first wave event at once. After that it steps time with Advance or with
 * RunUntil and kills enemies through their health. Time checks sit slightly before and after the
 * moment at which something is due.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "combat/HealthSystem.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyWaveData.h"
#include "enemies/MyEnemy.h"
#include "enemies/MyEnemyWaveSystem.h"
#include "enemies/SimplePoolScript.h"
#include "enemies/Stage.h"
#include "enemies/StageData.h"
#include "platform/resources/ContentFixture.h"
#include "platform/resources/Prefab.h"

namespace app {
void RegisterEnemiesTypes();
void RegisterCombatTypes();
}  // namespace app

namespace {

using game::EnemyWaveData;
using game::MyEnemyWaveSystem;
using game::SimplePoolScript;
using platform::GameObject;
using platform::Vector3;
using BlueprintPtr = std::shared_ptr<const platform::Prefab>;

// Builds a blueprint in memory, so no content file is needed. The kind is a component type name,
// "Enemy" or "Boss", and the release callback later reports that same word. Components are named
// by text, so their types have to be registered before a pool creates copies; SetUp does that.
BlueprintPtr EnemyBlueprint(const std::string& name, const std::string& kind) {
  nlohmann::json components = nlohmann::json::array({{{"type", "IPooleable"}},
                                                     {{"type", kind}},
                                                     {{"type", "HealthSystem"}},
                                                     {{"type", "EnemyScore"}},
                                                     {{"type", "EnemyAI"}, {"randomizeValues", false}},
                                                     {{"type", "IStoppableEnemy"}}});
  nlohmann::json root = {{"name", name}, {"tag", "Enemy"}, {"layer", "Enemy"}, {"components", components}};
  return std::make_shared<platform::Prefab>("Test/" + name, "test-" + name + ".json", std::move(root));
}

// A fight set up as the game manager sets it up: a player, a stage, the wave system with its
// two pools, and the two answers the manager gives (release two when ready, the boss when the
// ordinary enemies are done). Its content folder is empty, so no difficulty tuning changes the
// authored numbers, whatever tests ran before in the same process.
class MyEnemyWaveSystemTest : public testing_support::ContentTest {
 protected:
  // Some tests call this again by hand for a fresh fight inside one test body. The fixture object
  // is then the same one, so the records must be emptied here or counts from the previous fight
  // would leak into the next.
  void SetUp() override {
    ContentTest::SetUp();
    events.clear();
    released.clear();
    releasedCount = 0;
    app::RegisterCombatTypes();
    app::RegisterEnemiesTypes();

    player = &scene().CreateGameObject("Player");
    player->SetTag("Player");

    GameObject& stageObject = scene().CreateGameObject("Stage");
    stage = &stageObject.AddComponent<game::Stage>();
    stage->stageData = std::make_shared<game::StageData>();
    stage->stageData->SetLeftBoundary(-20.0f);
    stage->stageData->SetRightBoundary(20.0f);

    GameObject& manager = scene().CreateGameObject("MyGameManager");
    GameObject& systemObject = scene().CreateGameObject("EnemyWaveSystem", &manager.transform());
    // The first number is how many objects make a pool ready, the second how many it may hold. At
    // one object a second the enemy pool is ready after 2 s.
    enemyPool = &AddPool("EnemyPool", systemObject, 2, 20);
    bossPool = &AddPool("BossPool", systemObject, 1, 1);
    waves = &systemObject.AddComponent<MyEnemyWaveSystem>();
    waves->enemyPool = enemyPool;
    waves->bossPool = bossPool;
    // These numbers explain the times in the tests. A replacement comes 2 + 1 = 3 s after a death,
    // and the next wave 2 + 3 = 5 s after a boss dies. The distance of 3 puts enemies at x = 3 or
    // -3 when the player stands at 0.
    waves->minimunDistanceToPlayer = 3.0f;
    waves->timeBettwenEnemies = 1.0f;
    waves->timeToResetSingleEnemy = 2.0f;
    waves->timeBettwenWaves = 3.0f;

    data = std::make_shared<EnemyWaveData>();
    data->attackers = 2;
    for (int i = 0; i < 3; ++i) AddWave({"Vinnie", "Rico", "Dutch"}, true);
    // The system and the fixture share this object, so a test can still edit data until it starts
    // the fight.
    waves->waveData = data;

    waves->onMyEnemyWaveSystemReady = [this] { waves->ReleaseNextEnemyFromCurrentWave(2); };
    waves->onAllSimpleEnemiesWereKilled = [this] {
      events.push_back("all killed");
      waves->ReleaseNextBossFromCurrentWave();
    };
    waves->onWaveAboutToBegin = [this](int wave) { events.push_back("wave " + std::to_string(wave)); };
    waves->onBossFightAboutToBegin = [this] { events.push_back("boss alert"); };
    waves->onWavesCompleted = [this] { events.push_back("completed"); };
    waves->onEnemyRelase = [this](const std::string& kind) {
      released.push_back(kind);
      ++releasedCount;
    };
  }

  // The pool's own object is also its container, so pooled enemies become its children. The
  // object's name matters: the pool puts it in its log lines, and a test searches for
  // "SimplePoolScript EnemyPool".
  SimplePoolScript& AddPool(const std::string& name, GameObject& parent, int minReady, int max) {
    GameObject& object = scene().CreateGameObject(name, &parent.transform());
    auto& pool = object.AddComponent<SimplePoolScript>();
    pool.objectContainer = &object;
    pool.minObjectsToBeReady = minReady;
    pool.maxPoolCount = max;
    return pool;
  }

  void AddWave(std::vector<std::string> names, bool withBoss) {
    game::WaveData wave;
    wave.enemyPrefabs = {EnemyBlueprint("Grunt", "Enemy")};
    if (withBoss) wave.bossPrefab = {EnemyBlueprint("Bruiser", "Boss")};
    wave.enemyNames = std::move(names);
    data->waves.push_back(std::move(wave));
  }

  // Init as the game manager calls it; the wave then holds `enemies` ordinary enemies.
  void StartFight(int enemies) {
    // Init has to come first, because the count is written to the current wave that Init sets up.
    // There is time for this, as the first release is seconds away. Only wave 0 gets the new
    // count; later waves keep their generated one. Zero or less leaves wave 0 alone too.
    waves->Init(game::ExplosionManagerGateway(), stage);
    if (enemies > 0) waves->CurrentWave()->EnemyCount = enemies;
  }

  // Lists active objects in slot order, not in order of release. A dead enemy still counts as out
  // until it goes back to the pool and is switched off, about 2 s after its death.
  static std::vector<GameObject*> Out(const SimplePoolScript& pool) {
    std::vector<GameObject*> out;
    for (const auto& o : pool.pooledObjects()) {
      if (o && o->activeSelf()) out.push_back(o.get());
    }
    return out;
  }
  // Leaves out the dead ones that are still visible, so a loop that kills whatever is fighting
  // does not strike the same enemy again. The result is a separate list, so callers can kill while
  // they walk through it.
  std::vector<GameObject*> Fighting() const {
    std::vector<GameObject*> out;
    for (SimplePoolScript* pool : {enemyPool, bossPool}) {
      for (GameObject* o : Out(*pool)) {
        if (!o->GetComponent<game::EnemyAI>()->IsDead()) out.push_back(o);
      }
    }
    return out;
  }
  // Far more than the health seen in these tests, where the toughest boss has 33, so one call is
  // enough at any level used here.
  static void Kill(GameObject* enemy) { enemy->GetComponent<game::HealthSystem>()->SubstractHealth(100000); }

  // Frames until `done` holds; false when `seconds` of game time pass first.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    // The condition is tested before each frame and once more after the time is up, so something
    // that becomes true in the very last frame still counts.
    const float end = platform::Time::time() + seconds;
    while (platform::Time::time() < end) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  // Kills every enemy the moment it is out, until `done` holds.
  bool KillEverythingUntil(const std::function<bool()>& done, float seconds, int* mostOut = nullptr) {
    return RunUntil(
        [&] {
          // Counted before the kills and with dying enemies included, so mostOut is the strictest
          // reading of how many were out together. The condition is asked last, so events raised
          // by these kills are already seen in the same pass.
          const int out = static_cast<int>(Out(*enemyPool).size() + Out(*bossPool).size());
          if (mostOut) *mostOut = std::max(*mostOut, out);
          for (GameObject* enemy : Fighting()) Kill(enemy);
          return done();
        },
        seconds);
  }
  bool Saw(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
  int CountOf(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }

  GameObject* player = nullptr;
  game::Stage* stage = nullptr;
  SimplePoolScript* enemyPool = nullptr;
  SimplePoolScript* bossPool = nullptr;
  MyEnemyWaveSystem* waves = nullptr;
  std::shared_ptr<EnemyWaveData> data;
  std::vector<std::string> events;
  std::vector<std::string> released;
  int releasedCount = 0;
};

TEST_F(MyEnemyWaveSystemTest, TheFirstTwoEnemiesComeOneSecondApartAfterThePoolIsReady) {
  StartFight(5);
  EXPECT_EQ(events, (std::vector<std::string>{"wave 0"}));
  EXPECT_EQ(waves->maxAttackersAtTheSameTime, 2);

  // The pool is ready at 2 s, so the releases fall at 3 s and 4 s. The checks at 2.9, 3.1 and 4.1
  // s therefore expect none, one and two. Other tests use 4.1 s as the moment when both opening
  // enemies are out.
  Advance(2.9f);
  EXPECT_EQ(releasedCount, 0) << "pool ready at 2 s, first release one second later";
  Advance(0.2f);
  ASSERT_EQ(releasedCount, 1);
  Advance(1.0f);
  ASSERT_EQ(releasedCount, 2);
  EXPECT_EQ(released, (std::vector<std::string>{"Enemy", "Enemy"}));
  EXPECT_DOUBLE_EQ(waves->ActiveEnemies(), 2.0);
  EXPECT_EQ(waves->CurrentWave()->EnemyReleased(), 2);

  const auto out = Out(*enemyPool);
  ASSERT_EQ(out.size(), 2u);
  for (GameObject* enemy : out) {
    auto* ai = enemy->GetComponent<game::EnemyAI>();
    EXPECT_EQ(ai->enemyTactic, game::ENEMYTACTIC::ENGAGE);
    EXPECT_EQ(enemy->GetComponent<game::HealthSystem>()->MaxHp, 5) << "level 0";
  }
  // Names are handed out in turn after the stored index.
  EXPECT_EQ(out[0]->GetComponent<game::EnemyAI>()->enemyName, "Rico");
  EXPECT_EQ(out[1]->GetComponent<game::EnemyAI>()->enemyName, "Dutch");
}

TEST_F(MyEnemyWaveSystemTest, EnemiesArePlacedOnAlternatingSidesUnlessABoundaryIsNear) {
  struct Case {
    float playerX;
    std::vector<float> expectedX;
  };
  // The stage runs from -20 to 20. With the player at 19, the right side would be 22, beyond the
  // limit, so all three stand at 19 - 3 = 16. At -19 the first goes right to -16; the second would
  // go left to -22, so it also ends at -16.
  const Case cases[] = {
      {0.0f, {3.0f, -3.0f, 3.0f}},
      {19.0f, {16.0f, 16.0f, 16.0f}},      // the right side is closed: all from the left
      {-19.0f, {-16.0f, -16.0f, -16.0f}},  // first on the right, then the left is closed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerX);
    SetUp();
    // The height of 1.5 differs from the floor on purpose: an enemy that copied the player's whole
    // position would fail the check on y, while the depth of 0.7 must be copied.
    player->transform().SetPosition(Vector3(c.playerX, 1.5f, 0.7f));
    data->attackers = 3;
    waves->onMyEnemyWaveSystemReady = [this] { waves->ReleaseNextEnemyFromCurrentWave(3); };
    StartFight(10);
    // Three releases fall at 3, 4 and 5 s, so 5.1 s is just enough. The ready callback above asks
    // for three, and the limit is raised to match.
    Advance(5.1f);
    const auto out = Out(*enemyPool);
    ASSERT_EQ(out.size(), 3u);
    for (size_t i = 0; i < out.size(); ++i) {
      const Vector3 p = out[i]->transform().position();
      EXPECT_FLOAT_EQ(p.x, c.expectedX[i]) << "enemy " << i;
      EXPECT_FLOAT_EQ(p.y, 0.0f) << "always on the floor";
      EXPECT_FLOAT_EQ(p.z, 0.7f) << "at the player's depth";
    }
    TearDown();
  }
}

TEST_F(MyEnemyWaveSystemTest, EveryDeathBringsOneReplacementAfterResetAndWait) {
  StartFight(5);
  Advance(4.1f);
  ASSERT_EQ(releasedCount, 2);
  GameObject* first = Out(*enemyPool)[0];
  Kill(first);
  // The kill is counted at the moment of death, but the active count drops only when the body
  // returns to the pool. The dead enemy keeps its place under the limit until then.
  EXPECT_EQ(waves->CurrentWave()->EnemyKill(), 1);
  EXPECT_TRUE(first->activeSelf()) << "the dying enemy stays visible";

  Advance(1.95f);
  EXPECT_TRUE(first->activeSelf());
  Advance(0.1f);
  EXPECT_FALSE(first->activeSelf()) << "back in the pool after timeToResetSingleEnemy";
  EXPECT_DOUBLE_EQ(waves->ActiveEnemies(), 1.0);
  // A returned enemy will be handed out again, so it must come back alive, on the enemy layer and
  // with full health. Any state left from its death would show up in its next fight.
  EXPECT_FALSE(first->GetComponent<game::EnemyAI>()->IsDead());
  EXPECT_EQ(first->layer(), platform::Layers::Enemy);
  EXPECT_EQ(first->GetComponent<game::HealthSystem>()->CurrentHp, first->GetComponent<game::HealthSystem>()->MaxHp);

  Advance(0.9f);
  EXPECT_EQ(releasedCount, 2);
  Advance(0.2f);
  EXPECT_EQ(releasedCount, 3) << "replacement after timeBettwenEnemies";
  // The returned enemy lies idle in slot 0 and the pool has moved on to slot 2, so the last active
  // object is the newest one.
  EXPECT_FLOAT_EQ(Out(*enemyPool).back()->transform().position().x, 3.0f) << "third from the right";
}

// Every death asks for a replacement while earlier releases may still be on their way: the
// wave still fields exactly its record, and never more at once than the limit.
TEST_F(MyEnemyWaveSystemTest, AWaveReleasesExactlyItsRecordAndNeverMoreThanTheLimitAtOnce) {
  for (int attackers : {1, 2, 3}) {
    SCOPED_TRACE(attackers);
    SetUp();
    data->attackers = attackers;
    StartFight(8);
    int mostOut = 0;
    ASSERT_TRUE(KillEverythingUntil([&] { return Saw("all killed"); }, 120.0f, &mostOut));
    EXPECT_EQ(waves->CurrentWave()->EnemyKill(), 8);
    EXPECT_EQ(releasedCount, 8) << "the record's enemies, no more";
    // An upper bound only: enemies are killed as soon as they are seen, so a fight need not reach
    // its limit. The opening call asks for two whatever the limit is, which makes 1 and 3 the
    // interesting cases.
    EXPECT_LE(mostOut, attackers);
    EXPECT_GE(waves->ActiveEnemies(), 0.0);
    EXPECT_LE(waves->ActiveEnemies(), attackers);
    TearDown();
  }
}

TEST_F(MyEnemyWaveSystemTest, AttackersOneKeepsOneOutAndReplacesOneByOne) {
  data->attackers = 1;
  StartFight(6);
  Advance(4.1f);
  EXPECT_EQ(releasedCount, 1) << "the opening call asks for two; the limit lets one out";
  EXPECT_DOUBLE_EQ(waves->ActiveEnemies(), 1.0);

  Kill(Out(*enemyPool)[0]);
  // The kill at 4.1 s frees the place at 6.1 s and the replacement follows at 7.1 s; this step
  // ends at 7.2 s.
  Advance(3.1f);
  EXPECT_EQ(releasedCount, 2) << "the limit was free again when the dead one returned";
  EXPECT_DOUBLE_EQ(waves->ActiveEnemies(), 1.0);
}

TEST_F(MyEnemyWaveSystemTest, TheBossComesFiveSecondsAfterTheLastEnemyAndEndsTheWave) {
  StartFight(3);
  ASSERT_TRUE(KillEverythingUntil([&] { return Saw("all killed"); }, 60.0f));
  EXPECT_TRUE(Saw("boss alert"));
  // The alert goes out in the same pass as the last kill report, while the boss itself is still
  // waiting in its pool.
  EXPECT_EQ(Out(*bossPool).size(), 0u);

  Advance(4.9f);
  EXPECT_EQ(Out(*bossPool).size(), 0u);
  Advance(0.2f);
  auto bosses = Out(*bossPool);
  ASSERT_EQ(bosses.size(), 1u);
  GameObject* boss = bosses[0];
  EXPECT_EQ(released.back(), "Boss");
  const std::string& name = boss->GetComponent<game::EnemyAI>()->enemyName;
  // The test accepts any of the wave's names, because the choice is not fixed, but requires the
  // suffix that marks a boss.
  EXPECT_TRUE(name == "Vinnie (Boss)" || name == "Rico (Boss)" || name == "Dutch (Boss)") << name;
  EXPECT_EQ(boss->GetComponent<game::HealthSystem>()->MaxHp, 25);
  EXPECT_EQ(waves->CurrentWave()->BossReleased(), 1);

  Kill(boss);
  EXPECT_EQ(waves->CurrentWave()->BossKill(), 1);
  EXPECT_EQ(waves->CurrentWave()->EnemyKill(), 3) << "a boss death is not an ordinary kill";
  Advance(4.9f);
  EXPECT_EQ(waves->currentWaveNumber, 0);
  Advance(0.2f);
  EXPECT_EQ(waves->currentWaveNumber, 1) << "after timeToResetSingleEnemy + timeBettwenWaves";
  EXPECT_TRUE(Saw("wave 1"));
  EXPECT_EQ(CountOf("boss alert"), 1);
}

TEST_F(MyEnemyWaveSystemTest, TheThirdBossEndsTheFightAndLevelsRiseWithTheWave) {
  std::vector<int> bossHp;
  std::vector<int> gruntHp;
  // This replaces the fixture's callback, so released and releasedCount stay untouched here. The
  // last active object is good enough to read, since the grunts of one wave share the same health.
  waves->onEnemyRelase = [&](const std::string& kind) {
    const auto out = Out(kind == "Boss" ? *bossPool : *enemyPool);
    (kind == "Boss" ? bossHp : gruntHp).push_back(out.back()->GetComponent<game::HealthSystem>()->MaxHp);
  };
  waves->onWaveAboutToBegin = [&](int wave) {
    events.push_back("wave " + std::to_string(wave));
    // By the time of this callback the current wave is already the new one, so each wave can be
    // cut to two enemies. StartFight could do that for wave 0 only, and the callback must be in
    // place before Init.
    waves->CurrentWave()->EnemyCount = 2;
  };
  waves->Init(game::ExplosionManagerGateway(), stage);

  ASSERT_TRUE(KillEverythingUntil([&] { return Saw("completed"); }, 200.0f));
  // One past the last index: waves 0, 1 and 2 have been played. The health lists below read in the
  // same order, with one boss and two grunts to a wave.
  EXPECT_EQ(waves->currentWaveNumber, 3);
  EXPECT_EQ(bossHp, (std::vector<int>{25, 26, 33}));
  EXPECT_EQ(gruntHp, (std::vector<int>{5, 5, 9, 9, 11, 11}));
  EXPECT_EQ(CountOf("completed"), 1);
  EXPECT_EQ(CountOf("boss alert"), 3);

  // After the last wave nothing more comes.
  const int before = static_cast<int>(gruntHp.size() + bossHp.size());
  Advance(20.0f);
  EXPECT_EQ(static_cast<int>(gruntHp.size() + bossHp.size()), before);
}

TEST_F(MyEnemyWaveSystemTest, AWaveWithoutABossEndsWhenItsLastEnemyReturns) {
  // Must happen before the fight starts. The manager's answer still asks for a boss, and with no
  // boss blueprint that request has to lead to the next wave after the 3 s pause instead.
  data->waves[0].bossPrefab.clear();
  StartFight(2);
  ASSERT_TRUE(KillEverythingUntil([&] { return Saw("all killed"); }, 60.0f));
  EXPECT_FALSE(Saw("boss alert"));
  Advance(2.9f);
  EXPECT_EQ(waves->currentWaveNumber, 0);
  Advance(0.2f);
  EXPECT_EQ(waves->currentWaveNumber, 1);
  EXPECT_EQ(Out(*bossPool).size(), 0u);
}

TEST_F(MyEnemyWaveSystemTest, TwoLastEnemiesDyingTogetherBringOneBossAndOneWaveEnd) {
  StartFight(2);
  Advance(4.1f);
  ASSERT_EQ(Fighting().size(), 2u);
  for (GameObject* enemy : Fighting()) Kill(enemy);
  Advance(2.1f);
  // Both deaths report the wave as done, so the boss is requested twice. The second request must
  // change nothing, or the wave would bring a second alert and a second end.
  EXPECT_EQ(CountOf("all killed"), 2);
  EXPECT_EQ(CountOf("boss alert"), 1);
  ASSERT_TRUE(KillEverythingUntil([&] { return Saw("wave 1"); }, 30.0f));
  // Nobody kills the enemies of wave 1 during this time, so the wave number could only move
  // through a leftover second end of wave 0. Ten seconds is well beyond the 5 s such an end would
  // take.
  Advance(10.0f);
  EXPECT_EQ(waves->currentWaveNumber, 1) << "no wave is skipped";
  EXPECT_EQ(CountOf("wave 1"), 1);
}

TEST_F(MyEnemyWaveSystemTest, StopFreezesEveryPooledEnemyAndLeavesTheWaveAlone) {
  StartFight(5);
  Advance(4.1f);
  waves->Stop();
  // Covers idle objects as well as the two that are out, so an enemy still waiting in the pool is
  // frozen too.
  for (const auto& o : enemyPool->pooledObjects()) EXPECT_FALSE(o->GetComponent<game::EnemyAI>()->enableAI);
  EXPECT_EQ(waves->currentWaveNumber, 0);
  EXPECT_EQ(waves->CurrentWave()->EnemyReleased(), 2);
}

TEST_F(MyEnemyWaveSystemTest, APoolThatYieldsNothingSkipsTheReleaseWithALogLine) {
  // With a single slot, the first enemy is still active when the second release looks for one, so
  // the pool has nothing to give.
  enemyPool->maxPoolCount = 1;
  enemyPool->minObjectsToBeReady = 1;
  StartFight(5);
  Advance(4.1f);
  EXPECT_EQ(releasedCount, 1);
  EXPECT_TRUE(log.Contains("EnemyType Enemy returned null from the pool"));
  EXPECT_EQ(waves->CurrentWave()->EnemyReleased(), 1) << "the counters do not move";
  EXPECT_DOUBLE_EQ(waves->ActiveEnemies(), 1.0);
}

TEST_F(MyEnemyWaveSystemTest, BadWaveContentIsLoggedAndTheFightGoesOn) {
  {
    SCOPED_TRACE("no waves");
    data->waves.clear();
    // Calls Init directly because StartFight would write to the current wave, and with an empty
    // list there is none.
    waves->Init(game::ExplosionManagerGateway(), stage);
    EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "MyEnemyWaveSystem: the fight has no waves to play"));
    EXPECT_TRUE(Saw("completed"));
    Advance(10.0f);
    EXPECT_EQ(releasedCount, 0);
    EXPECT_EQ(waves->CurrentWave(), nullptr);
  }
  // The test framework has already run SetUp for the first block and runs TearDown after the last,
  // so only the changes between blocks are written out.
  TearDown();
  {
    SCOPED_TRACE("a wave without enemy blueprints");
    SetUp();
    data->waves[0].enemyPrefabs.clear();
    StartFight(3);
    Advance(10.0f);
    EXPECT_TRUE(
        log.Contains(platform::Log::Level::Error, "SimplePoolScript EnemyPool: no blueprint to create objects from"));
    EXPECT_EQ(releasedCount, 0);
    EXPECT_EQ(CountOf("wave 0"), 1);
  }
  TearDown();
  {
    SCOPED_TRACE("a blueprint without IPooleable");
    SetUp();
    nlohmann::json root = {{"name", "Loose"}, {"components", nlohmann::json::array({{{"type", "Enemy"}}})}};
    data->waves[0].enemyPrefabs = {std::make_shared<platform::Prefab>("Test/Loose", "test-loose.json", root)};
    StartFight(3);
    Advance(10.0f);
    EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "blueprint \"Test/Loose\" carries no IPooleable"));
    EXPECT_EQ(releasedCount, 0);
    // The copy was made from the blueprint before it proved unusable, so it must be gone from the
    // scene and not stay behind outside the pool.
    EXPECT_EQ(scene().Find("Loose"), nullptr);
  }
}

}  // namespace
