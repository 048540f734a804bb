#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "GameScenarioTest.h"
#include "app/desktop/OffscreenRenderer.h"
#include "app/draw/EnemyCueDrawer.h"
#include "app/draw/RecordingPainter.h"
#include "app/draw/WorldRenderer.h"
#include "combat/HealthSystem.h"
#include "combat/MyPlayer.h"
#include "effects/ExplosionManager.h"
#include "enemies/EnemyAI.h"
#include "enemies/MyEnemy.h"
#include "platform/resources/Resources.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The glint's core as the cue drawer paints it over the street: the last circle it draws.
struct Core {
  app::PointF centre{};
  float radius = 0.0f;
};
std::optional<Core> GlintCore(const platform::Scene& scene, const app::WorldView& view) {
  testing_support::RecordingPainter painter;
  if (app::EnemyCueDrawer::Draw(painter, scene, view).windUps == 0) return std::nullopt;
  for (auto it = painter.calls.rbegin(); it != painter.calls.rend(); ++it) {
    if (it->op == testing_support::RecordingPainter::Op::FillCircle) return Core{it->points[0], it->size};
  }
  return std::nullopt;
}

// The shipped street: each enemy kind and boss, set down beside a fighter who stands still,
// winds up its first blow on screen. The real renderer draws the cue from the wind-up's first
// frame until the blow lands, and not after. With $RUMBLE_WINDUP_SHOTS set, a picture of each
// wind-up halfway through is written there.
class WindUpScenarioTest : public testing_support::GameScenarioTest {};

TEST_F(WindUpScenarioTest, EveryKindShowsItsWindUpUntilTheBlowLands) {
  const char* shots = std::getenv("RUMBLE_WINDUP_SHOTS");
  for (const char* kind : {"Punk", "Brawler", "Knifer", "BossBruiser", "BossChain"}) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("01_Street"));
    auto* fighter = scene().FindObjectOfType<game::MyPlayer>();
    ASSERT_NE(fighter, nullptr);
    auto* health = fighter->GetComponent<game::HealthSystem>();
    health->MaxHp = health->CurrentHp = 1'000'000;
    Advance(1.5f);  // the street has faded in; no wave has been released yet
    auto blueprint = platform::Resources::LoadPrefab(std::string("Enemies/") + kind);
    ASSERT_NE(blueprint, nullptr);
    const platform::Vector3 beside = fighter->transform().position() + platform::Vector3(1.1f, 0.0f, 0.0f);
    platform::GameObject* enemy = scene().Instantiate(*blueprint, beside, platform::math::Identity());
    ASSERT_NE(enemy, nullptr);
    enemy->GetComponent<game::MyEnemy>()->Init(
        1, game::ExplosionManagerGateway(scene().FindObjectOfType<game::ExplosionManager>()), kind);
    auto* ai = enemy->GetComponent<game::EnemyAI>();

    app::OffscreenRenderer renderer(1280, 720);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    const auto cues = [&] {
      EXPECT_TRUE(renderer.RenderFrameOffscreen());
      return renderer.scene().world().lastStats().windUps;
    };
    int frames = 0;
    while (!ai->WindingUp() && frames++ < 600) {
      EXPECT_EQ(cues(), 0) << "no cue before the wind-up";
      Frames(1, kFrame);
    }
    ASSERT_TRUE(ai->WindingUp().has_value()) << "it never attacked";
    const game::BlowWindUp windUp = *ai->WindingUp();
    const float from = windUp.startTime;
    const auto view = app::WorldRenderer::ViewFor(scene(), 1280, 720);
    const platform::Vector3 p = enemy->transform().position();
    const app::PointF feet = view.Project(p);
    const float unit = view.PixelsAt(p.z);

    std::optional<Core> first, halfway;
    while (ai->WindingUp() && ai->WindingUp()->startTime == from) {
      EXPECT_EQ(cues(), 1) << "the cue shows at " << platform::Time::time() - from << " s into the wind-up";
      const std::optional<Core> core = GlintCore(scene(), view);
      ASSERT_TRUE(core.has_value());
      // On the enemy's body, at its fist or raised foot: within an arm's length, off the ground.
      EXPECT_LT(std::fabs(core->centre.x - feet.x), 1.2f * unit);
      EXPECT_LT(core->centre.y, feet.y - 0.25f * unit);
      EXPECT_GT(core->centre.y, feet.y - 2.2f * unit);
      if (!first) first = core;
      if (windUp.Progress(platform::Time::time()) >= 0.5f && !halfway) {
        halfway = core;
        if (shots) {
          std::filesystem::create_directories(shots);
          EXPECT_TRUE(
              renderer.SavePng((std::filesystem::path(shots) / (std::string("windup-") + kind + ".png")).string()));
        }
      }
      Frames(1, kFrame);
    }
    EXPECT_GE(platform::Time::time() - from, game::BlowWindUp::kFloor);
    EXPECT_EQ(cues(), 0) << "the cue is gone once the blow has landed";
    ASSERT_TRUE(first && halfway);
    EXPECT_GT(halfway->radius, first->radius) << "the glint grows as the blow comes";
  }
}

}  // namespace
