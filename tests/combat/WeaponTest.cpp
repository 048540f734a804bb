/*
 * Plays the fighter with weapons from the shipped content: taking copies from the catalogue,
 * swinging, wearing out, picking up from the ground and shooting. The fixture loads the catalogue
 * container before a test, and the test then spawns the fighter, equips a copy and presses keys
 * while stepping time. Results are read from the combat state, the weapon in hand, the blows
 * recorded by targets, the sounds played and the objects left in the scene. Many checks depend on
 * timing, so the waits are chosen to fall just before or just after a moment in the attack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "FightFixture.h"
#include "combat/Projectile.h"
#include "combat/Weapon.h"
#include "combat/WeaponContainer.h"
#include "combat/WeaponPickup.h"

namespace {

using namespace fight_testing;
using game::DEGENERATETYPE;
using game::Weapon;
using game::WeaponContainer;
using game::WeaponPickup;

// Adds the weapon catalogue to the fight fixture. The fighter is not spawned here, so a test that
// needs one calls SpawnFighter first.
class WeaponTest : public FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    auto prefab = platform::Resources::LoadPrefab("Weapons/WeaponContainer");
    // A fatal failure in SetUp makes the test framework skip the test body, so tests can use
    // `container` without checking it again.
    ASSERT_NE(prefab, nullptr);
    container = scene().Instantiate(*prefab)->GetComponent<WeaponContainer>();
    ASSERT_NE(container, nullptr);
  }

  // What the fighter's owner does with a weapon item: a fresh copy from the catalogue, in hand.
  WeaponPickup* EquipFromCatalogue(const std::string& name) {
    // An unknown name gives null, and then nothing is equipped. The copy is returned so that the
    // caller can check it and follow the object that holds the weapon.
    WeaponPickup* copy = container->GetWeapon(name);
    if (copy) combat->EquipWeapon(copy->weapon);
    return copy;
  }

  int CountObjectsNamed(const std::string& name) {
    int n = 0;
    // Destroyed objects are left out, since they can still be in the scene's list. The condition
    // groups as (same name and not destroyed) ? 1 : 0.
    for (const auto& o : scene().objects()) n += o->name() == name && !o->destroyed() ? 1 : 0;
    return n;
  }

  // One weapon attack through the Punch key, run to its end.
  void Swing(float duration) {
    // The duration must cover the whole attack: callers use 0.5 s for the bat and 0.31 s for the
    // knife. The state check means this can only be used with a weapon in hand.
    Punch();
    EXPECT_EQ(state(), UNITSTATE::USEWEAPON);
    Wait(duration);
    Steps(2);
  }

  WeaponContainer* container = nullptr;
};

TEST_F(WeaponTest, TheShippedCatalogueHandsOutFreshCopiesByInventoryName) {
  // Needed even though nothing is fought here: the triggers are looked up below in this fighter's
  // animator.
  SpawnFighter();
  ASSERT_EQ(container->weapons.size(), 4u);
  for (const char* name : {"items.baseball", "items.knife", "items.gun", "items.fists"}) {
    SCOPED_TRACE(name);
    WeaponPickup* first = container->GetWeapon(name);
    WeaponPickup* second = container->GetWeapon(name);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "each use gets its own weapon";
    EXPECT_EQ(first->weapon.weaponName, name);
    EXPECT_FALSE(first->gameObject().activeInHierarchy()) << "a copy is not a pickup lying in the street";
    // The weapon refers back to the object that carries it, and each copy must refer to its own
    // and not to the one it was made from.
    EXPECT_EQ(first->weapon.weaponParent.get(), &first->gameObject());
    EXPECT_FALSE(first->weapon.damageObject.animTrigger.empty());
    const int trigger = platform::Animator::StringToHash(first->weapon.damageObject.animTrigger);
    EXPECT_TRUE(animator->HasParameter(trigger)) << "the fighter's controller plays it";
  }
  // Every weapon blueprint, hand model, debris and shot builds cleanly.
  const auto weaponsFolder = platform::Resources::contentRoot() / "Weapons";
  for (const auto& file : std::filesystem::recursive_directory_iterator(weaponsFolder)) {
    if (file.path().extension() != ".json") continue;
    // Builds the name the loader expects: relative to the content root, without extension and with
    // forward slashes. Models/BatInHand.json inside the folder becomes "Weapons/Models/BatInHand".
    const std::string path =
        "Weapons/" + std::filesystem::relative(file.path(), weaponsFolder).replace_extension().generic_string();
    SCOPED_TRACE(path);
    auto prefab = platform::Resources::LoadPrefab(path);
    ASSERT_NE(prefab, nullptr);
    // Placed 50 units away, far beyond the reach in which a pickup would announce itself to the
    // fighter.
    EXPECT_NE(scene().Instantiate(*prefab, Vector3(50.0f, 0.0f, 0.0f), platform::math::Identity()), nullptr);
  }
  EXPECT_EQ(container->GetWeapon("items.health"), nullptr);
  EXPECT_EQ(container->GetWeapon("Items.Knife"), nullptr) << "names compare case-sensitively";
  // Left to the end so that it covers everything loaded and built above; one warning or error from
  // any blueprint fails it.
  for (const auto& entry : log.entries()) EXPECT_EQ(entry.level, platform::Log::Level::Plain) << entry.message;
}

TEST_F(WeaponTest, ABadCatalogueEntryIsReportedAndSkipped) {
  // Three entries for three outcomes: a path with no file, a blueprint that loads but is not a
  // pickup, and a good one. The good one comes last, so it is reached only if the bad ones are
  // skipped and do not stop the loading.
  platform::Prefab prefab("Test/Catalogue", "test-catalogue.json",
                          {{"name", "Catalogue"},
                           {"components",
                            {{{"type", "WeaponContainer"},
                              {"weapons", {"Weapons/Missing", "Weapons/Models/BatInHand", "Weapons/Knife"}}}}}});
  auto* odd = scene().Instantiate(prefab)->GetComponent<WeaponContainer>();
  ASSERT_EQ(odd->weapons.size(), 1u);
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "WeaponContainer: no weapon blueprint at \"Weapons/Missing\""));
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error,
                           "WeaponContainer: \"Weapons/Models/BatInHand\" is not a weapon pickup"));
  EXPECT_NE(odd->GetWeapon("items.knife"), nullptr);
}

// The bat wears on every use, hit or miss, and breaks at the end of its last one.
TEST_F(WeaponTest, ABatWearsOnEveryUseAndBreaksAtTheEndOfItsLast) {
  SpawnFighter();
  WeaponPickup* copy = EquipFromCatalogue("items.baseball");
  ASSERT_NE(copy, nullptr);
  // Taken while the copy still exists. Once the bat has broken, the raw `copy` pointer must not be
  // used, but this reference can still be asked and then gives null.
  platform::WeakRef<GameObject> holder(&copy->gameObject());
  ASSERT_TRUE(combat->IsUsingAWeapon());
  GameObject* model = combat->CurrentWeapon()->playerHandModel.get();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->transform().parent(), &fighter->transform().Find("Body/Hand")->gameObject().transform());
  Target& target = AddTarget("Target", 1.0f);

  for (int use = 1; use <= 4; ++use) {
    SCOPED_TRACE(use);
    // The third use misses, and wears it all the same.
    target.transform().SetPosition(Vector3(use == 3 ? 20.0f : 1.0f, 0.0f, 0.0f));
    Swing(0.5f);
    ASSERT_TRUE(combat->IsUsingAWeapon());
    // The bat starts with 5 uses, so use 1 leaves 4 and use 4 leaves 1, the last one being kept
    // for the step-by-step check below.
    EXPECT_EQ(combat->CurrentWeapon()->timesToUse, 5 - use);
    EXPECT_EQ(state(), UNITSTATE::IDLE);
  }
  EXPECT_EQ(target.blows.size(), 3u) << "uses 1, 2 and 4 hit";
  EXPECT_EQ(target.blows[0].damage, 6);
  EXPECT_EQ(target.blows[0].hitSFX, "BatHit");
  EXPECT_EQ(combat->LastAttackInput(), "WeaponAttack");

  // The count so far is remembered because the same sound may have played before; only the
  // difference belongs to the break.
  const int breaks = sounds->PlayCount("Audio/Block");
  Punch();
  // Stops in the middle of the last attack. The next wait brings the total to 0.55 s, past the 0.5
  // s that a full swing was given above.
  Wait(0.3f);
  EXPECT_TRUE(combat->IsUsingAWeapon()) << "it breaks at the end of the attack";
  Wait(0.25f);
  EXPECT_FALSE(combat->IsUsingAWeapon());
  EXPECT_EQ(sounds->PlayCount("Audio/Block"), breaks + 1) << "its break sound";
  // One more step for the removals to take effect before the scene is counted.
  Steps(1);
  EXPECT_EQ(fighter->transform().Find("Body/Hand")->childCount(), 0) << "the hand model is gone";
  EXPECT_EQ(CountObjectsNamed("BrokenBat"), 1) << "debris where the bat was";
  EXPECT_EQ(holder.get(), nullptr) << "the object that held the weapon is removed";

  // Back to fists.
  Wait(0.5f);
  Punch();
  EXPECT_EQ(state(), UNITSTATE::PUNCH);
}

// The knife wears only on hits; the attack started with one use left is its last.
TEST_F(WeaponTest, AKnifeWearsOnlyOnHitsAndItsLastHitSoundsLikeBreaking) {
  SpawnFighter();
  ASSERT_NE(EquipFromCatalogue("items.knife"), nullptr);
  // Eight misses are more than the knife's 6 uses, so if a miss wore it, it would be gone by the
  // check below.
  for (int miss = 0; miss < 8; ++miss) Swing(0.31f);
  ASSERT_TRUE(combat->IsUsingAWeapon()) << "misses never wear it";
  EXPECT_EQ(combat->CurrentWeapon()->timesToUse, 6);

  Target& target = AddTarget("Target", 1.0f);
  for (int hit = 1; hit <= 5; ++hit) Swing(0.31f);
  ASSERT_EQ(target.blows.size(), 5u);
  ASSERT_TRUE(combat->IsUsingAWeapon());
  // Five hits take it from 6 to 1. The weapon changes its hit sound on reaching the last use, so
  // the fourth blow still carries the ordinary one.
  EXPECT_EQ(combat->CurrentWeapon()->timesToUse, 1);
  EXPECT_EQ(target.blows[3].hitSFX, "KnifeHit");
  EXPECT_EQ(combat->CurrentWeapon()->damageObject.hitSFX, "WeaponBreak") << "the next hit sounds like breaking";

  // The last use goes whether it hits or not.
  target.transform().SetPosition(Vector3(20.0f, 0.0f, 0.0f));
  Swing(0.31f);
  EXPECT_FALSE(combat->IsUsingAWeapon());
  EXPECT_EQ(target.blows.size(), 5u);
  Steps(1);
  EXPECT_EQ(CountObjectsNamed("BrokenKnife"), 1);
}

TEST_F(WeaponTest, TheLastKnifeHitLandsWithTheBreakSound) {
  SpawnFighter();
  // A copy by value, so the shortened life below belongs to this knife alone.
  Weapon knife = container->GetWeapon("items.knife")->weapon;
  knife.timesToUse = 2;
  combat->EquipWeapon(knife);
  Target& target = AddTarget("Target", 1.0f);
  // The first hit takes the uses from 2 to 1 and switches the sound, and the second lands with
  // that sound and ends the knife.
  Swing(0.31f);
  Swing(0.31f);
  ASSERT_EQ(target.blows.size(), 2u);
  EXPECT_EQ(target.blows[1].hitSFX, "WeaponBreak");
  EXPECT_FALSE(combat->IsUsingAWeapon());
}

TEST_F(WeaponTest, InTheAirPunchJumpKicksAndLeavesTheWeaponAlone) {
  SpawnFighter();
  ASSERT_NE(EquipFromCatalogue("items.baseball"), nullptr);
  Tap(KeyCode::Space);
  // Lets the jump leave the ground, so that the next press counts as one made in the air.
  Steps(3);
  Punch();
  EXPECT_EQ(state(), UNITSTATE::JUMPKICK);
  EXPECT_EQ(combat->CurrentWeapon()->timesToUse, 5);
}

TEST_F(WeaponTest, WearNeverGoesBelowZero) {
  Weapon weapon;
  weapon.timesToUse = 1;
  weapon.useWeapon();
  // The first call takes 1 to 0, and this one must leave it there.
  weapon.useWeapon();
  EXPECT_EQ(weapon.timesToUse, 0);
  // The other way of wearing counts on hits, so the type is changed to try the lower limit through
  // OnHitSomething as well.
  weapon.degenerateType = DEGENERATETYPE::DEGENERATEONHIT;
  weapon.OnHitSomething();
  EXPECT_EQ(weapon.timesToUse, 0);
}

// A bat lying in the street: it tells the fighter when in reach, Punch picks it up.
TEST_F(WeaponTest, APickupInReachIsPickedUpWithPunch) {
  SpawnFighter();
  auto batPrefab = platform::Resources::LoadPrefab("Weapons/Bat");
  ASSERT_NE(batPrefab, nullptr);
  // Starts 3 units off, out of reach. The moves below put it at 0.6, 1.5 and 0.6 again, so
  // entering, leaving and entering once more are all seen, and the reach lies between those two
  // distances.
  GameObject* bat = scene().Instantiate(*batPrefab, Vector3(3.0f, 0.0f, 0.0f), platform::math::Identity());
  platform::WeakRef<GameObject> lying(bat);
  Steps(2);
  EXPECT_EQ(combat->ItemInReach(), nullptr);

  bat->transform().SetPosition(Vector3(0.6f, 0.0f, 0.0f));
  Steps(1);
  EXPECT_EQ(combat->ItemInReach(), bat);
  bat->transform().SetPosition(Vector3(1.5f, 0.0f, 0.0f));
  Steps(1);
  EXPECT_EQ(combat->ItemInReach(), nullptr) << "out of reach again";
  bat->transform().SetPosition(Vector3(0.6f, 0.0f, 0.0f));
  Steps(1);
  ASSERT_EQ(combat->ItemInReach(), bat);

  const int pickups = sounds->PlayCount("Audio/Pickup");
  // Held for exactly one step so that the waits can be counted from it: 0.16 s is before the grab
  // at 0.2, 0.24 s is after it, and 0.34 s is past the end at 0.3.
  Input::SetKey(KeyCode::Z, true);
  Steps(1);
  Input::SetKey(KeyCode::Z, false);
  EXPECT_EQ(state(), UNITSTATE::PICKUPITEM);
  Wait(0.16f);
  EXPECT_FALSE(combat->IsUsingAWeapon());
  Wait(0.08f);
  EXPECT_TRUE(combat->IsUsingAWeapon()) << "grabbed 0.2 s in";
  EXPECT_EQ(state(), UNITSTATE::PICKUPITEM);
  EXPECT_EQ(combat->CurrentWeapon()->weaponName, "items.baseball");
  EXPECT_EQ(sounds->PlayCount("Audio/Pickup"), pickups + 1);
  Wait(0.1f);
  EXPECT_EQ(state(), UNITSTATE::IDLE) << "done 0.3 s in";
  EXPECT_EQ(combat->ItemInReach(), nullptr) << "the pickup is gone";
  EXPECT_EQ(lying.get(), nullptr);
  EXPECT_NE(fighter->transform().Find("Body/Hand")->childCount(), 0) << "the bat is in the hand";

  Punch();
  EXPECT_EQ(state(), UNITSTATE::USEWEAPON);
}

TEST_F(WeaponTest, PickingUpNothingOrSomethingThatCannotBePickedUpDoesNothing) {
  SpawnFighter();
  combat->PickupItem();
  GameObject& rock = scene().CreateGameObject("Rock");
  // The rock has no component that could announce it, so the test reports it in range by hand, and
  // out of range again at the end.
  combat->ItemInRange(&rock);
  Punch();
  EXPECT_EQ(state(), UNITSTATE::PICKUPITEM);
  // The pickup state still plays for something that cannot be taken, and it must end by itself and
  // not leave the fighter stuck.
  Wait(0.4f);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
  EXPECT_FALSE(combat->IsUsingAWeapon());
  combat->ItemOutOfRange(&rock);
  EXPECT_EQ(combat->ItemInReach(), nullptr);
}

TEST_F(WeaponTest, AShotFliesAlongItsDirectionAndHurtsOnlyEnemies) {
  auto bulletPrefab = platform::Resources::LoadPrefab("Weapons/GunBullet");
  ASSERT_NE(bulletPrefab, nullptr);

  // Turned to match its flight.
  for (DIRECTION dir : {DIRECTION::Right, DIRECTION::Left}) {
    GameObject* shot = scene().Instantiate(*bulletPrefab, Vector3(0.0f, 1.2f, 5.0f), platform::math::Identity());
    // Set before the first step, because both the flight and the turn follow from it.
    shot->GetComponent<game::Projectile>()->direction = dir;
    Steps(5);
    const float x = shot->transform().position().x;
    EXPECT_EQ(x > 0.0f, dir == DIRECTION::Right);
    // 14 units a second over five steps, with the sign checked separately on the line above.
    EXPECT_NEAR(std::fabs(x), 14.0f * 5 * kStep, 1e-3f);
    // Moving right it is turned half round; moving left it keeps its rotation.
    EXPECT_NEAR(shot->transform().forward().z, dir == DIRECTION::Right ? -1.0f : 1.0f, 1e-4f);
    EXPECT_NEAR(shot->transform().position().y, 1.2f, 1e-4f) << "no gravity";
    // Removed so that the count of bullets at the end of the test concerns only the last shot.
    scene().Destroy(shot);
  }

  Target& bystander = AddTarget("Bystander", 1.0f);
  // The tag is what tells an enemy from anything else here; the bystander stands nearer, right in
  // the line of the shot.
  bystander.gameObject().SetTag("Untagged");
  Target& enemy = AddTarget("Enemy", 2.5f);
  // Just 0.2 units past the enemy, close enough that a shot not spent on the first hit would
  // strike it too.
  Target& behind = AddTarget("Behind", 2.7f);
  GameObject* shot = scene().Instantiate(*bulletPrefab, Vector3(0.0f, 1.2f, 0.0f), platform::math::Identity());
  shot->GetComponent<game::Projectile>()->direction = DIRECTION::Right;
  Steps(20);
  EXPECT_TRUE(bystander.blows.empty()) << "passes through what is not an enemy";
  ASSERT_EQ(enemy.blows.size(), 1u);
  EXPECT_EQ(enemy.blows[0].damage, 5);
  EXPECT_EQ(enemy.blows[0].direction, DIRECTION::Right);
  // Only the pointer is compared. The shot is gone by now, as the count below shows, so it must
  // not be dereferenced.
  EXPECT_EQ(enemy.blows[0].inflictor, shot) << "the hit shows where the shot is";
  EXPECT_TRUE(behind.blows.empty()) << "spent on the first enemy";
  EXPECT_EQ(CountObjectsNamed("GunBullet"), 0);
}

// The gun's clip launches the shot through the driver's hook at its impact frame.
TEST_F(WeaponTest, TheGunShootsFromTheMuzzleOfTheGunInHand) {
  SpawnFighter();
  ASSERT_NE(EquipFromCatalogue("items.gun"), nullptr);
  // Turned before the attack, with the enemy on the same side; a shot that ignored the facing
  // would fly away from it.
  combat->UpdateDirection(DIRECTION::Left);
  Target& enemy = AddTarget("Enemy", -4.0f);
  const int shots = sounds->PlayCount("Audio/Gunshot");
  Punch();
  ASSERT_EQ(state(), UNITSTATE::USEWEAPON);
  // The sound comes with the start of the attack, before any step has let the shot travel.
  EXPECT_EQ(sounds->PlayCount("Audio/Gunshot"), shots + 1);
  Steps(30);
  ASSERT_EQ(enemy.blows.size(), 1u);
  EXPECT_EQ(enemy.blows[0].direction, DIRECTION::Left);
  EXPECT_EQ(combat->CurrentWeapon()->timesToUse, 5);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
}

TEST_F(WeaponTest, MalformedWeaponContentIsAnErrorNamingTheField) {
  platform::Prefab prefab(
      "Test/BadKnife", "test-bad-knife.json",
      {{"name", "BadKnife"},
       {"components",
        {{{"type", "WeaponPickup"}, {"weapon", {{"weaponName", "items.knife"}, {"timesToUse", 5000}}}}}}});
  // A bad field makes the whole object fail, so the caller gets null and not a knife with a
  // made-up value.
  EXPECT_EQ(scene().Instantiate(prefab), nullptr);
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "timesToUse"));
}

}  // namespace
