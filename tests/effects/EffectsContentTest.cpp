/*
 * Loads the effect manager and the camera rig by resource path and runs them frame by frame, so
 * authored content and code are checked together. The effects test goes from the manager's Init
 * through a gateway to a pooled copy and watches that copy switch off. The camera test moves a
 * tagged fighter and compares the rig and its main camera with it. Both end on the log, which
 * catches content problems that no assertion names.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestRuntime.h"
#include "effects/CamShake.h"
#include "effects/CameraEffects.h"
#include "effects/EffectVisual.h"
#include "effects/ExplosionManager.h"
#include "effects/ExplosionManagerGateway.h"
#include "effects/Pool.h"
#include "effects/ZedCameraFollow.h"
#include "platform/Camera.h"
#include "platform/resources/Resources.h"

namespace app {
void RegisterEffectsTypes();
}

namespace {

using platform::GameObject;
using platform::Vector3;

// The shipped manager, effects and camera rig, loaded and run as a level would.
class EffectsContentTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The types are registered before any prefab is loaded, because prefab data names its
    // components by type.
    app::RegisterEffectsTypes();
  }

  GameObject* Create(const std::string& path) {
    auto prefab = platform::Resources::LoadPrefab(path);
    if (!prefab) return nullptr;
    return scene().Instantiate(*prefab);
  }
};

TEST_F(EffectsContentTest, EveryGameEffectNameSpawnsAVisibleEffectThatGoesAwayByItself) {
  GameObject* object = Create("Manager/ExplosionManager");
  ASSERT_NE(object, nullptr);
  auto* manager = object->GetComponent<game::ExplosionManager>();
  ASSERT_NE(manager, nullptr);
  manager->Init();
  game::ExplosionManagerGateway gateway(manager);

  for (const std::string name : {"hit", "blood", "defend", "dust", "coin"}) {
    SCOPED_TRACE(name);
    game::Pool* pool = manager->FindExplosionPoolWith(name);
    ASSERT_NE(pool, nullptr);
    ASSERT_FALSE(pool->pooledObjects().empty());

    gateway.SpawnExplosion(name, Vector3(3.0f, 1.6f, 0.5f));
    // No copy is in use yet, so the pool hands out the first one in its list.
    GameObject* effect = pool->pooledObjects()[0].get();
    ASSERT_TRUE(effect->activeInHierarchy());
    EXPECT_EQ(effect->transform().position(), Vector3(3.0f, 1.6f, 0.5f));
    auto* visual = effect->GetComponent<game::EffectVisual>();
    ASSERT_NE(visual, nullptr);
    EXPECT_GT(visual->Alpha(), 0.0f);

    Advance(visual->lifetime * 0.5f);
    // Half the lifetime should give a progress near 0.5; the bound of 0.3 leaves room for frame
    // steps.
    EXPECT_GT(visual->Progress(), 0.3f);
    Advance(2.0f);
    EXPECT_FALSE(effect->activeInHierarchy()) << "the effect hands its copy back";
  }
  for (const auto& entry : log.entries()) {
    EXPECT_NE(entry.level, platform::Log::Level::Error) << entry.message;
    EXPECT_NE(entry.level, platform::Log::Level::Warning) << entry.message;
  }
}

TEST_F(EffectsContentTest, GameCameraJumpsToTheFighterFollowsAndShakes) {
  GameObject& fighter = scene().CreateGameObject("Fighter");
  fighter.SetTag("Player");
  fighter.transform().SetPosition(Vector3(4.0f, 0.0f, 1.0f));
  GameObject* rig = Create("Cameras/GameCamera");
  ASSERT_NE(rig, nullptr);
  auto* follow = rig->GetComponent<game::ZedCameraFollow>();
  auto* effects = rig->GetComponent<game::CameraEffects>();
  ASSERT_NE(follow, nullptr);
  ASSERT_NE(effects, nullptr);
  ASSERT_NE(effects->shakeEffect, nullptr);

  Frames(1);
  const Vector3 placed = rig->transform().position();
  // On its first frame the rig jumps: the fighter at (4, 0, 1) gives x = 4, a height of 0 minus
  // the offset, and a z that is the distance offset alone.
  EXPECT_FLOAT_EQ(placed.x, 4.0f);
  EXPECT_FLOAT_EQ(placed.y, 0.0f - follow->heightOffset);
  EXPECT_FLOAT_EQ(placed.z, follow->distanceOffset);

  platform::Camera* view = platform::Camera::main();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(&view->gameObject(), &effects->shakeEffect->gameObject()) << "the view shakes with the rig";

  fighter.transform().SetPosition(Vector3(8.0f, 0.0f, 1.0f));
  Frames(1);
  // Later frames ease towards the fighter, so one frame after its move from 4 to 8 the rig is
  // strictly in between.
  EXPECT_GT(rig->transform().position().x, 4.0f);
  EXPECT_LT(rig->transform().position().x, 8.0f);

  effects->Shake(0.3f);
  bool moved = false;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    // One frame's offset could happen to be zero, so a move in any of the ten frames counts.
    moved = moved || view->transform().localPosition() != Vector3(0.0f);
  }
  EXPECT_TRUE(moved);
  Advance(effects->shakeEffect->time * effects->shakeEffect->time + 0.1f);
  EXPECT_EQ(view->transform().localPosition(), Vector3(0.0f));
  EXPECT_TRUE(log.entries().empty());
}

}  // namespace
