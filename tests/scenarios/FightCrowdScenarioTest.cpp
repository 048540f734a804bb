#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "app/desktop/OffscreenRenderer.h"
#include "app/draw/WorldRenderer.h"
#include "app/registration/ComponentRegistration.h"
#include "combat/EnergySystem.h"
#include "combat/HealthSystem.h"
#include "combat/InputManager.h"
#include "combat/MyPlayer.h"
#include "enemies/DifficultyTuning.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyStateSeam.h"
#include "enemies/MyEnemy.h"
#include "enemies/MyEnemyWaveSystem.h"
#include "flow/MyGameManager.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/FigureLook.h"
#include "progress/InventoryConstants.h"
#include "progress/PlayerInventory.h"
#include "progress/PlayerPreferences.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The shipped street with its real enemies, the fighter standing still (and unbeatable, so the
// crowd keeps coming).
class FightCrowdScenarioTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterGameTypes();
    game::InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;
  }
  void LoadStreet(game::Difficulty difficulty = game::Difficulty::Normal) {
    game::PlayerPreferences::Current().difficulty = difficulty;
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("01_Street"));
    manager = scene().FindObjectOfType<game::MyGameManager>();
    fighter = scene().FindObjectOfType<game::MyPlayer>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(fighter, nullptr);
    auto* health = fighter->GetComponent<game::HealthSystem>();
    health->MaxHp = health->CurrentHp = 1'000'000;
    Advance(5.0f);  // the wave system is set up 3 s in, and its pool is ready
    waves = manager->enemyWaveSystem;
    ASSERT_NE(waves, nullptr);
  }
  std::vector<game::EnemyAI*> Living() {
    std::vector<game::EnemyAI*> out;
    for (const auto& ref : game::EnemyManager::enemyList) {
      platform::GameObject* e = ref.get();
      auto* ai = e && e->activeInHierarchy() ? e->GetComponent<game::EnemyAI>() : nullptr;
      if (ai && !ai->IsDead()) out.push_back(ai);
    }
    return out;
  }

  game::MyGameManager* manager = nullptr;
  game::MyPlayer* fighter = nullptr;
  game::MyEnemyWaveSystem* waves = nullptr;
};

float HorizontalGap(const platform::GameObject& a, const platform::GameObject& b) {
  const platform::Vector3 d = a.transform().position() - b.transform().position();
  const float ra = a.GetComponent<platform::CapsuleCollider>()->radius;
  const float rb = b.GetComponent<platform::CapsuleCollider>()->radius;
  return std::hypot(d.x, d.z) - (ra + rb);
}

TEST_F(FightCrowdScenarioTest, ACrowdOfSixNeverStandsInsideEachOtherNorTheFighterAndNoTwoShareAName) {
  ASSERT_NO_FATAL_FAILURE(LoadStreet());
  Advance(4.0f);  // the pool fills one enemy a second
  waves->maxAttackersAtTheSameTime = 6;
  waves->ReleaseNextEnemyFromCurrentWave(4);

  size_t most = 0;
  float worstGap = 1.0f;
  std::set<float> depths;
  for (int frame = 0; frame < 25 * 60; ++frame) {
    Frames(1, kFrame);
    const auto living = Living();
    most = std::max(most, living.size());
    std::set<std::string> names;
    for (size_t i = 0; i < living.size(); ++i) {
      EXPECT_TRUE(names.insert(living[i]->enemyName).second) << "two living enemies called " << living[i]->enemyName;
      worstGap = std::min(worstGap, HorizontalGap(living[i]->gameObject(), fighter->gameObject()));
      for (size_t j = i + 1; j < living.size(); ++j) {
        worstGap = std::min(worstGap, HorizontalGap(living[i]->gameObject(), living[j]->gameObject()));
      }
    }
    if (frame == 25 * 60 - 1) {
      for (auto* ai : living) depths.insert(std::round(ai->transform().position().z * 4.0f) / 4.0f);
    }
  }
  EXPECT_GE(most, 6u);
  // A walking step (about 4 cm) may press in before the next physics step parts them.
  EXPECT_GT(worstGap, -0.06f);
  EXPECT_GE(depths.size(), 3u) << "the crowd stands spread in depth, not in one file";
}

// What the levels change (how many attack at once, how hard they hit, the fighter's kit) and
// what they never change (the wave's size, an enemy's health for its level).
TEST_F(FightCrowdScenarioTest, DifficultyChangesTheAttackersDamageAndKitButNeitherWaveSizesNorHealth) {
  struct Seen {
    int attackers = 0;
    int damage = 0;
    int healthItems = 0;
    int enemyHp = 0;
    int waveSize = 0;
    int heavyBlow = 0;
  };
  const auto play = [&](game::Difficulty difficulty) {
    Seen seen;
    LoadStreet(difficulty);
    seen.attackers = waves->maxAttackersAtTheSameTime;
    seen.healthItems = fighter->GetPlayerInventory()->GetItemCount(game::InventoryConstants::ItemHealth);
    seen.waveSize = waves->CurrentWave()->EnemyCount;
    Advance(4.0f);
    auto living = Living();
    EXPECT_FALSE(living.empty());
    if (living.empty()) return seen;
    game::EnemyAI& enemy = *living.front();
    seen.enemyHp = enemy.GetComponent<game::HealthSystem>()->MaxHp;
    EXPECT_EQ(seen.enemyHp, enemy.GetComponent<game::MyEnemy>()->GetHpForLevel(0));
    // The third attack of a punk is authored at 7.
    game::EnemyStateSeam::SetAttackCounter(enemy, 2);
    game::EnemyStateSeam::Set(enemy, game::UNITSTATE::IDLE);
    enemy.Attack();
    EXPECT_EQ(enemy.AttackList[2].damage, 7) << "the authored value is left as it is";
    seen.damage = enemy.LastAttack() ? enemy.LastAttack()->damage : 0;
    EXPECT_EQ(seen.damage, enemy.difficulty ? enemy.difficulty->ScaleDamage(7) : 0) << "the level's tuning strikes";
    // A boss's heavy blow shows the levels apart where a punk's blow rounds alike.
    seen.heavyBlow = enemy.difficulty ? enemy.difficulty->ScaleDamage(12) : 0;
    return seen;
  };
  const Seen easy = play(game::Difficulty::Easy);
  const Seen normal = play(game::Difficulty::Normal);
  const Seen hard = play(game::Difficulty::Hard);

  EXPECT_LT(easy.attackers, normal.attackers);
  EXPECT_LE(normal.attackers, hard.attackers);
  EXPECT_EQ(normal.attackers, 4) << "normal lets four attack at once";
  EXPECT_LE(easy.damage, normal.damage);
  EXPECT_LT(easy.heavyBlow, normal.heavyBlow);
  EXPECT_LT(normal.heavyBlow, hard.heavyBlow);
  EXPECT_GE(easy.healthItems, normal.healthItems);
  EXPECT_GT(normal.healthItems, 1) << "the lent kit on top of the starter inventory's one";
  for (const Seen& s : {easy, normal, hard}) {
    EXPECT_EQ(s.enemyHp, 5) << "a level-0 enemy has 5 hit points on every level";
    EXPECT_GE(s.waveSize, 10);
    EXPECT_LE(s.waveSize, 19);
  }
}

// Space through the real input: the jump rises about a body height, lands in about 0.6 s, and
// the street (the ground line on screen) stays where it was.
TEST_F(FightCrowdScenarioTest, AJumpRisesAboutABodyHeightQuicklyAndTheStreetStaysPut) {
  ASSERT_NO_FATAL_FAILURE(LoadStreet());
  const platform::Vector3 start = fighter->transform().position();
  const auto groundLine = [&] {
    return app::WorldRenderer::ViewFor(scene(), 1280, 720).Project({start.x, 0.0f, start.z}).y;
  };
  const float groundBefore = groundLine();
  platform::Input::SetKey(platform::KeyCode::Space, true);
  Frames(1, kFrame);
  platform::Input::SetKey(platform::KeyCode::Space, false);
  float apex = 0.0f, lowest = groundBefore, highest = groundBefore, airborne = 0.0f;
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1, kFrame);
    const float y = fighter->transform().position().y - start.y;
    apex = std::max(apex, y);
    if (y > 0.02f) airborne += kFrame;
    lowest = std::min(lowest, groundLine());
    highest = std::max(highest, groundLine());
  }
  EXPECT_GT(apex, 1.4f);
  EXPECT_LT(apex, 2.2f);
  EXPECT_GT(airborne, 0.45f);
  EXPECT_LT(airborne, 0.75f);
  EXPECT_LT(highest - lowest, 24.0f) << "the ground line moved on screen during the jump";
}

// Not a check: pictures of the jump, the crowd, the arrow and the special move for a person to
// look at.  rumble_tests --gtest_also_run_disabled_tests --gtest_filter='FightCrowdScenarioTest.DISABLED_*'
// Pictures go to $RUMBLE_FIGHT_SHOTS, else /tmp/rumble-fight-shots.
TEST_F(FightCrowdScenarioTest, DISABLED_Pictures) {
  const char* dir = std::getenv("RUMBLE_FIGHT_SHOTS");
  const std::filesystem::path folder = dir && *dir ? dir : "/tmp/rumble-fight-shots";
  std::filesystem::create_directories(folder);
  app::OffscreenRenderer renderer(1280, 720);
  ASSERT_TRUE(renderer.ok()) << renderer.error();
  const auto shoot = [&](const std::string& file) {
    ASSERT_TRUE(renderer.RenderFrameOffscreen());
    ASSERT_TRUE(renderer.SavePng((folder / file).string())) << renderer.error();
  };
  ASSERT_NO_FATAL_FAILURE(LoadStreet());
  // The first enemy is released 1.5 s after the pool is ready, off-screen: the arrow shows.
  for (int frame = 0; frame < 600 && renderer.scene().world().lastStats().arrows == 0; ++frame) {
    Frames(1, kFrame);
    ASSERT_TRUE(renderer.RenderFrameOffscreen());
  }
  shoot("arrow.png");

  Advance(0.5f);
  shoot("jump-standing.png");
  platform::Input::SetKey(platform::KeyCode::Space, true);
  Frames(1, kFrame);
  platform::Input::SetKey(platform::KeyCode::Space, false);
  float rise = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    const float before = fighter->transform().position().y;
    Frames(1, kFrame);
    rise = fighter->transform().position().y;
    if (rise < before) break;  // just past the top
  }
  shoot("jump-apex.png");

  Advance(1.0f);
  fighter->GetComponent<game::EnergySystem>()->AddEnergy(10);
  platform::Input::SetKey(platform::KeyCode::V, true);
  Frames(1, kFrame);
  platform::Input::SetKey(platform::KeyCode::V, false);
  Advance(0.1f);
  shoot("special-start.png");
  Advance(0.45f);
  shoot("special-blows.png");

  waves->maxAttackersAtTheSameTime = 6;
  waves->ReleaseNextEnemyFromCurrentWave(5);
  Advance(14.0f);
  shoot("crowd.png");
}

}  // namespace
