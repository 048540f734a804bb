/*
 * Checks where a shot launched by PlayerAnimator appears and which way it is set to fly. The
 * fixture puts PlayerCombat on the fighter, the driver on a Body child and a Hand below that, and
 * writes small prefab documents for SpawnProjectile to load by path. One test walks through a
 * single growing scene, so its order counts: earlier bullets stay alive and are part of the later
 * counts.
 */
#include <gtest/gtest.h>

#include "combat/PlayerAnimator.h"
#include "combat/PlayerCombat.h"
#include "combat/Projectile.h"
#include "combat/ProjectileSpawnPos.h"
#include "platform/animation/AnimationTestSupport.h"
#include "platform/resources/ComponentRegistry.h"

namespace {

using platform::GameObject;
using platform::Vector3;

// The fighter's driver launches the shot of a ranged weapon from the weapon bone.
class UnitAnimatorProjectileTest : public testing_support::AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    // The JSON below names its component by this string, so the type has to be registered before a
    // shot is loaded.
    platform::ComponentRegistry::Register<game::Projectile>("Projectile");
    Write("Weapons/Bullet.json", R"({"name": "Bullet", "components": [{"type": "Projectile", "speed": 0}]})");
    Write("Weapons/Smoke.json", R"({"name": "Smoke"})");

    fighter = &scene().CreateGameObject("Fighter");
    fighter->transform().SetPosition(Vector3(4.0f, 0.0f, 1.0f));
    combat = &fighter->AddComponent<game::PlayerCombat>();
    combat->UpdateDirection(game::DIRECTION::Left);
    GameObject& body = scene().CreateGameObject("Body", &fighter->transform());
    hand = &scene().CreateGameObject("Hand", &body.transform());
    hand->transform().SetLocalPosition(Vector3(0.4f, 1.2f, 0.0f));
    driver = &body.AddComponent<game::PlayerAnimator>();
    driver->Init(combat, game::ExplosionManagerGateway());
  }

  // Objects marked destroyed are left out. The order is that of the scene, and the test relies on
  // a later shot coming after an earlier one.
  std::vector<GameObject*> Named(const std::string& name) {
    std::vector<GameObject*> out;
    for (const auto& o : scene().objects()) {
      if (o->name() == name && !o->destroyed()) out.push_back(o.get());
    }
    return out;
  }

  GameObject* fighter = nullptr;
  GameObject* hand = nullptr;
  game::PlayerCombat* combat = nullptr;
  game::PlayerAnimator* driver = nullptr;
};

TEST_F(UnitAnimatorProjectileTest, ShotsLeaveTheMarkerOrTheBoneFlyingTheFightersWay) {
  driver->SpawnProjectile("Weapons/Bullet");  // no weapon bone yet
  EXPECT_TRUE(Named("Bullet").empty());
  EXPECT_TRUE(
      log.Contains(platform::Log::Level::Warning, "SpawnProjectile(\"Weapons/Bullet\") ignored: no weapon bone"));

  combat->weaponBone.Set(hand);
  driver->SpawnProjectile("Weapons/Bullet");
  ASSERT_EQ(Named("Bullet").size(), 1u);
  GameObject* first = Named("Bullet")[0];
  // The fighter stands at x = 4.0 with the hand 0.4 out from it, so facing left gives 4.0 - 0.4 =
  // 3.6.
  EXPECT_NEAR(first->transform().position().x, 3.6f, 1e-5) << "facing left, the bone is on the fighter's left";
  EXPECT_NEAR(first->transform().position().y, 1.2f, 1e-5);
  EXPECT_EQ(first->GetComponent<game::Projectile>()->direction, game::DIRECTION::Left);

  GameObject& muzzle = scene().CreateGameObject("Muzzle", &hand->transform());
  muzzle.transform().SetLocalPosition(Vector3(0.3f, 0.05f, 0.0f));
  muzzle.AddComponent<game::ProjectileSpawnPos>();
  combat->UpdateDirection(game::DIRECTION::Right);
  driver->gameObject().SendMessage("SpawnProjectile", std::string("Weapons/Bullet"));  // as the gun clip calls it
  ASSERT_EQ(Named("Bullet").size(), 2u);
  GameObject* second = Named("Bullet")[1];
  // The muzzle marker now takes the place of the bare bone: 4.0 + 0.4 + 0.3 = 4.7 across and 1.2 +
  // 0.05 = 1.25 up.
  EXPECT_NEAR(second->transform().position().x, 4.7f, 1e-5);
  EXPECT_NEAR(second->transform().position().y, 1.25f, 1e-5);
  EXPECT_EQ(second->GetComponent<game::Projectile>()->direction, game::DIRECTION::Right);

  driver->SpawnProjectile("Weapons/Nothing");  // loads nothing: nothing appears
  driver->SpawnProjectile("Weapons/Smoke");    // no Projectile: appears, has no direction to set
  EXPECT_EQ(Named("Bullet").size(), 2u);
  EXPECT_EQ(Named("Smoke").size(), 1u);
}

}  // namespace
