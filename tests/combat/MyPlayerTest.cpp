#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "MyPlayerFixture.h"
#include "combat/Weapon.h"
#include "combat/WeaponContainer.h"
#include "combat/WeaponPickup.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIPlayerItemButton.h"

namespace {

using namespace player_testing;

game::Inventory Kit(int bats, int knives, int guns, int health, int points = 250) {
  game::Inventory kit;
  kit.AddItem("items.baseball", bats);
  kit.AddItem("items.knife", knives);
  kit.AddItem("items.gun", guns);
  kit.AddItem("items.health", health);
  kit.AddItem("Points", points);
  return kit;
}

class MyPlayerTest : public TrainingTest {
 protected:
  // The HUD's item button for `action`, on a touch panel, with its count label.
  game::UIPlayerItemButton& AddItemButton(const std::string& action) {
    platform::GameObject& object = AddTouchButton("ItemPanel", "ItemButton", buttonAt, 80.0f);
    auto& button = object.AddComponent<game::UIPlayerItemButton>();
    button.actionDown = action;
    platform::GameObject& label = scene().CreateGameObject("Count", &object.transform());
    label.AddComponent<platform::RectTransform>();
    button.itemCount = &label.AddComponent<platform::Text>();
    button.UpdateItemCount(Count(action));
    return button;
  }
  void PressButton() { Touch(buttonAt); }
  int Count(const std::string& item) const { return player->GetPlayerInventory()->GetItemCount(item); }

  platform::Vector2 buttonAt{1180.0f, 600.0f};
};

// The health button at 15 of 20: healed to full (not past it), one item gone, the button shows
// what is left; at full health the item is kept and the button hears nothing.
TEST_F(MyPlayerTest, TheHealthItemHealsUpToFullUsesOneAndTheButtonShowsWhatIsLeft) {
  LoadTraining(Kit(1, 1, 1, 3));
  auto& button = AddItemButton("items.health");
  Steps(1);
  StrikeFighter(5, fighter->transform().position().x + 0.8f);
  ASSERT_EQ(health->CurrentHp, 15);
  Wait(1.0f);

  PressButton();
  EXPECT_EQ(health->CurrentHp, 20);
  EXPECT_EQ(Count("items.health"), 2);
  EXPECT_EQ(button.itemCount->text, "2");
  EXPECT_TRUE(fighter->transform().Find("HealthVFX")->gameObject().activeSelf()) << "the heal shows";

  button.itemCount->text = "untouched";
  PressButton();
  EXPECT_EQ(health->CurrentHp, 20);
  EXPECT_EQ(Count("items.health"), 2);
  EXPECT_EQ(button.itemCount->text, "untouched");
}

// A key sends a press and a release; one press is one kit, however low the health.
TEST_F(MyPlayerTest, AHealthKeyPressUsesOneItemAndItsReleaseNone) {
  LoadTraining(Kit(1, 1, 1, 3));
  StrikeFighter(15, fighter->transform().position().x + 0.8f);
  ASSERT_EQ(health->CurrentHp, 5);
  Wait(1.0f);
  Tap("items.health");
  EXPECT_EQ(health->CurrentHp, 15);
  EXPECT_EQ(Count("items.health"), 2);
  Tap("items.health");
  EXPECT_EQ(health->CurrentHp, 20);
  EXPECT_EQ(Count("items.health"), 1);
}

// A kit gives back the fighter's authored share of full health (half, for the shipped
// fighters): 40 of a fighter of 80, not a fixed 10 that shrank as fighters grew.
TEST_F(MyPlayerTest, AHealthKitHealsItsShareOfFullHealth) {
  LoadTraining(Kit(1, 1, 1, 3));
  EXPECT_FLOAT_EQ(player->healthKitShare, 0.5f);
  health->MaxHp = 80;
  health->CurrentHp = 10;
  Tap("items.health");
  EXPECT_EQ(health->CurrentHp, 50);
  Tap("items.health");
  EXPECT_EQ(health->CurrentHp, 80);
  EXPECT_EQ(Count("items.health"), 1);
}

// A weapon item puts a fresh copy of the catalogue's weapon in hand and leaves the inventory;
// while it is in hand another weapon item does nothing, and an item the player lacks does
// nothing either.
TEST_F(MyPlayerTest, AWeaponItemEquipsAFreshCopyAndNoSecondWeaponWhileOneIsInHand) {
  LoadTraining(Kit(1, 2, 0, 1));
  auto* container = scene().FindObjectOfType<game::WeaponContainer>(true);
  ASSERT_NE(container, nullptr);

  Tap("items.gun");
  EXPECT_FALSE(combat->IsUsingAWeapon()) << "no gun in the inventory";

  Tap("items.baseball");
  ASSERT_TRUE(combat->IsUsingAWeapon());
  EXPECT_EQ(combat->CurrentWeapon()->weaponName, "items.baseball");
  EXPECT_EQ(Count("items.baseball"), 0) << "the item leaves when the weapon is equipped";
  platform::GameObject* holder = combat->CurrentWeapon()->weaponParent.get();
  ASSERT_NE(holder, nullptr);
  for (const auto& entry : container->weapons) {
    EXPECT_NE(&entry.pickup->gameObject(), holder) << "a copy, never the catalogue's own";
  }

  Tap("items.knife");
  EXPECT_EQ(combat->CurrentWeapon()->weaponName, "items.baseball");
  EXPECT_EQ(Count("items.knife"), 2) << "the knife is kept";

  // The bat swings at the dummy with Punch.
  const int hits = dummy->totalHits;
  Tap("Punch");
  Wait(0.6f);
  EXPECT_GT(dummy->totalHits, hits);
}

// Init may run again (a second wiring of the same fighter): the death still reaches the game
// manager once, and the fighter stops moving.
TEST_F(MyPlayerTest, InitTwiceKeepsOneDeathSubscriptionAndTheDeathIsReportedOnce) {
  LoadTraining();
  player->Init(input, game::ExplosionManagerGateway(), nullptr,
               std::make_shared<game::EncriptedStowboxItemRepository>());
  EXPECT_EQ(combat->onPlayerHasDied.SubscriberCount(), 1u);
  int deaths = 0;
  auto sub = player->onDeadEvent.Subscribe([&deaths] { ++deaths; });

  StrikeFighter(50, fighter->transform().position().x + 0.8f);
  Wait(0.5f);
  StrikeFighter(50, fighter->transform().position().x + 0.8f);
  Wait(0.5f);
  EXPECT_EQ(health->CurrentHp, 0);
  EXPECT_TRUE(combat->IsDead());
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(player->movement->isDead);

  const float x = fighter->transform().position().x;
  Input::SetKey(KeyFor("Right"), true);
  Wait(0.5f);
  Input::SetKey(KeyFor("Right"), false);
  EXPECT_NEAR(fighter->transform().position().x, x, 0.01f) << "a dead fighter walks nowhere";
}

// Holding defend drains stamina at the fighter's rate; letting go refills it at its fill rate.
TEST_F(MyPlayerTest, HoldingDefendDrainsStaminaAndLettingGoRefillsIt) {
  LoadTraining();
  auto* stamina = player->stamina;
  ASSERT_NE(stamina, nullptr);
  const float full = stamina->stamina.currentValue;
  ASSERT_GT(full, 0.0f);

  Input::SetKey(KeyFor("Defend"), true);
  Wait(1.0f);
  EXPECT_NEAR(stamina->stamina.currentValue, full - stamina->decreaseRate * 1.0f, 2 * kStep * stamina->decreaseRate);
  EXPECT_EQ(state->currentState(), UNITSTATE::DEFEND);
  const float drained = stamina->stamina.currentValue;

  Input::SetKey(KeyFor("Defend"), false);
  Wait(1.0f);
  EXPECT_NEAR(stamina->stamina.currentValue, drained + stamina->fillRate * 1.0f, 2 * kStep * stamina->fillRate);
  EXPECT_EQ(state->currentState(), UNITSTATE::IDLE);
}

// The game manager's end of a run: the run's points join the coins, and what was used in the
// fight is stored with them.
TEST_F(MyPlayerTest, PointsAndUsedItemsAreStoredWhenTheInventoryIsSaved) {
  LoadTraining(Kit(1, 1, 1, 2, 250));
  StrikeFighter(5, fighter->transform().position().x + 0.8f);
  Wait(1.0f);
  Tap("items.health");
  ASSERT_EQ(Count("items.health"), 1);
  player->AddPoints(120);
  EXPECT_EQ(game::EncriptedStowboxItemRepository().Load().GetItemCount("items.health"), 2)
      << "nothing is stored during the run";

  player->SaveInventory();
  const game::Inventory stored = game::EncriptedStowboxItemRepository().Load();
  EXPECT_EQ(stored.GetItemCount("Points"), 370);
  EXPECT_EQ(stored.GetItemCount("items.health"), 1);
  EXPECT_EQ(player->GetPlayerInventory(), fighter->GetComponent<game::PlayerInventory>());
}

struct BrokenFighterCase {
  const char* what;
  const char* expectedLog;
  bool spawns;
  // Takes the part out of Fighter1's blueprint.
  void (*breakIt)(nlohmann::json& blueprint);
};

void RemoveComponent(nlohmann::json& components, const std::string& type) {
  for (auto it = components.begin(); it != components.end(); ++it) {
    if ((*it)["type"] == type) {
      components.erase(it);
      return;
    }
  }
  FAIL() << "no " << type << " to remove";
}
nlohmann::json& Gfx(nlohmann::json& blueprint) { return blueprint["children"][0]["components"]; }

// A fighter blueprint with a part missing is reported by name and the game goes on: keys,
// specials, items and blows do not crash it.
TEST_F(MyPlayerTest, AFighterWithAMissingPartIsLoggedAndNeverCrashes) {
  const std::vector<BrokenFighterCase> cases = {
      {"no animation driver", "No player animator found inside Fighter1", true,
       [](nlohmann::json& b) { RemoveComponent(Gfx(b), "PlayerAnimator"); }},
      {"no animator", "MyPlayer: the animation driver of Fighter1 has no Animator", true,
       [](nlohmann::json& b) { RemoveComponent(Gfx(b), "Animator"); }},
      {"no GFX child", "No player animator found inside Fighter1", true,
       [](nlohmann::json& b) {
         b["children"].erase(0);
         b["components"][1].erase("weaponBone");
       }},
      {"a dangling reference", "PlayerSpawnPoint: the fighter \"Characters/Broken\" could not be created", false,
       [](nlohmann::json& b) { b["children"].erase(0); }},
      {"no body", "No rigidbody component found on Fighter1", true,
       [](nlohmann::json& b) { RemoveComponent(b["components"], "Rigidbody"); }},
      {"no combat", "MyPlayer: no PlayerCombat component found on Fighter1", true,
       [](nlohmann::json& b) { RemoveComponent(b["components"], "PlayerCombat"); }},
      {"no inventory", "MyPlayer: no PlayerInventory component found on Fighter1", true,
       [](nlohmann::json& b) { RemoveComponent(b["components"], "PlayerInventory"); }},
      {"no special moves", "MyPlayer: no SpecialMoves component found on Fighter1", true,
       [](nlohmann::json& b) { RemoveComponent(b["components"], "SpecialMoves"); }},
  };
  auto shipped = platform::Resources::LoadPrefab("Characters/Fighter1");
  ASSERT_NE(shipped, nullptr);
  for (const BrokenFighterCase& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json blueprint = shipped->root();
    c.breakIt(blueprint);
    game::GlobalGameSettings::Player1Prefab =
        std::make_shared<platform::Prefab>("Characters/Broken", "broken-fighter.json", blueprint);
    log.Clear();
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("Training"));
    auto* spawn = scene().FindObjectOfType<game::PlayerSpawnPoint>();
    ASSERT_NE(spawn, nullptr);
    EXPECT_TRUE(log.Contains(c.expectedLog));
    input = scene().FindObjectOfType<game::InputManager>();
    Bind("Special", KeyCode::V);
    Bind("items.health", KeyCode::Alpha4);
    game::MyPlayer* broken = spawn->MyPlayer();
    if (!c.spawns) {
      EXPECT_EQ(spawn->PlayerInstance(), nullptr);
      EXPECT_EQ(broken, nullptr);
      Tap("Punch");
      continue;
    }
    ASSERT_NE(broken, nullptr);
    if (broken->combat && broken->combat->EnergySystem()) broken->combat->EnergySystem()->AddEnergy(10);
    Wait(0.5f);
    for (const char* action : {"Punch", "Kick", "Jump", "Special", "items.baseball", "items.health", "Defend"}) {
      Tap(action);
      Wait(0.3f);
    }
    if (broken->combat) {
      game::DamageObject blow;
      blow.damage = 30;
      blow.inflictor.Set(&scene().CreateGameObject("Attacker"));
      broken->combat->Hit(blow, DIRECTION::Left);
    }
    Wait(1.5f);
    EXPECT_FALSE(scene().FindObjectOfType<game::InputManager>()->locked) << "a special never leaves input locked";
  }
}

}  // namespace
