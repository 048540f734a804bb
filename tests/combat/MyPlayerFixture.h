#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "CombatFixture.h"
#include "combat/DamageObject.h"
#include "combat/EnergySystem.h"
#include "combat/HealthSystem.h"
#include "combat/InputManager.h"
#include "combat/MyPlayer.h"
#include "combat/PlayerCombat.h"
#include "combat/PlayerMovement.h"
#include "combat/PunchSequence.h"
#include "combat/SpecialMoves.h"
#include "combat/StaminaSystem.h"
#include "combat/TrainingDummy.h"
#include "combat/UnitState.h"
#include "effects/CameraEffects.h"
#include "enemies/EnemyManager.h"
#include "flow/PlayerSpawnPoint.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/EncriptedStowboxItemRepository.h"
#include "progress/GlobalGameSettings.h"
#include "progress/Inventory.h"
#include "progress/PlayerInventory.h"

namespace app {
void RegisterGameTypes();
}

namespace player_testing {

using game::DIRECTION;
using game::UNITSTATE;
using platform::Input;
using platform::KeyCode;

constexpr float kStep = 0.02f;  // one physics step per frame

// The training ground, loaded the way the game loads it: Fighter1 spawned from its blueprint by
// the scene's spawn point, the shipped keyboard bindings, a dummy to punch. Keys that the shipped
// bindings may not carry yet are added here, only where no binding for the action exists.
class TrainingTest : public combat_testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    app::RegisterGameTypes();
    platform::Runtime::RunResetHooks();
    platform::Canvas::SetScreenSize({1280.0f, 720.0f});
  }
  void TearDown() override {
    Input::Reset();
    CombatTest::TearDown();
  }

  // `stored` is what the player's saved inventory holds when the level starts.
  void LoadTraining(const std::optional<game::Inventory>& stored = std::nullopt) {
    if (stored) game::EncriptedStowboxItemRepository().Save(*stored);
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("Training"));
    spawnPoint = scene().FindObjectOfType<game::PlayerSpawnPoint>();
    ASSERT_NE(spawnPoint, nullptr);
    player = spawnPoint->MyPlayer();
    ASSERT_NE(player, nullptr);
    fighter = &player->gameObject();
    input = scene().FindObjectOfType<game::InputManager>();
    ASSERT_NE(input, nullptr);
    dummy = scene().FindObjectOfType<game::TrainingDummy>();
    ASSERT_NE(dummy, nullptr);
    combat = player->combat;
    health = player->health;
    ASSERT_NE(combat, nullptr);
    ASSERT_NE(health, nullptr);
    // The tests reckon with a fighter of 20 hit points, whatever the shipped tuning gives.
    health->MaxHp = health->CurrentHp = 20;
    ASSERT_NE(health, nullptr);
    energy = combat->EnergySystem();
    ASSERT_NE(energy, nullptr);
    state = fighter->GetComponent<game::UnitState>();
    move = fighter->GetComponentInChildren<game::PunchSequence>();
    ASSERT_NE(move, nullptr);
    Bind("Special", KeyCode::V);
    Bind("SpecialLeft", KeyCode::B);
    Bind("items.health", KeyCode::Alpha4);
    Bind("items.fists", KeyCode::Alpha5);
    // The fight starts a second into the level, once the fighter stands.
    Wait(1.0f);
  }

  void Bind(const std::string& action, KeyCode key) {
    for (const auto& control : input->keyBoardControls) {
      if (control.Action == action) return;
    }
    input->keyBoardControls.push_back({action, game::INPUTTYPE::KEYBOARD, key});
  }
  KeyCode KeyFor(const std::string& action) const {
    for (const auto& control : input->keyBoardControls) {
      if (control.Action == action) return control.key;
    }
    ADD_FAILURE() << "no key for " << action;
    return KeyCode::None;
  }

  // A square touch button of `size` reference pixels centred at `centre`, alone on its own
  // canvas, with the image the pointer hits.
  platform::GameObject& AddTouchButton(const std::string& canvasName, const std::string& name, platform::Vector2 centre,
                                       float size) {
    platform::GameObject& canvas = scene().CreateGameObject(canvasName);
    canvas.AddComponent<platform::Canvas>();
    platform::GameObject& object = scene().CreateGameObject(name, &canvas.transform());
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = platform::Vector2(0.0f);
    rect.anchoredPosition = centre - platform::Vector2(size / 2.0f);
    rect.sizeDelta = platform::Vector2(size);
    object.AddComponent<platform::Image>();
    return object;
  }
  // The pointer down at `at` for one step, then up for one.
  void Touch(platform::Vector2 at) {
    Input::SetPointer(at, true);
    Steps(1);
    Input::SetPointer(at, false);
    Steps(1);
  }

  void Steps(int n) { Frames(n, kStep); }
  void Wait(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }
  // A key down for one frame, then up for one.
  void Tap(const std::string& action) {
    const KeyCode key = KeyFor(action);
    Input::SetKey(key, true);
    Steps(1);
    Input::SetKey(key, false);
    Steps(1);
  }

  // Punches the dummy until the first energy slot is full, as a player charges a special move.
  void ChargeEnergyByPunching() {
    for (int presses = 0; presses < 60 && !energy->HasEnergyAvailable(); ++presses) {
      Tap("Punch");
      Wait(0.12f);
    }
    ASSERT_TRUE(energy->HasEnergyAvailable()) << "punching the dummy should fill an energy slot";
    // Let the last chain play out, so the move starts from a standing fighter.
    Wait(1.0f);
    ASSERT_EQ(state->currentState(), UNITSTATE::IDLE);
  }

  // A blow at the fighter from an attacker standing at `attackerX`.
  void StrikeFighter(int damage, float attackerX) {
    if (!attacker) attacker = &scene().CreateGameObject("Attacker");
    attacker->transform().SetPosition(platform::Vector3(attackerX, 0.0f, 0.0f));
    game::DamageObject record;
    record.damage = damage;
    record.inflictor.Set(attacker);
    combat->Hit(record, attackerX > fighter->transform().position().x ? DIRECTION::Left : DIRECTION::Right);
  }

  float MoveLength() const {
    return game::PunchSequence::kStartDelay + static_cast<float>(move->moveCount) * game::PunchSequence::kPressInterval;
  }

  game::PlayerSpawnPoint* spawnPoint = nullptr;
  game::MyPlayer* player = nullptr;
  platform::GameObject* fighter = nullptr;
  platform::GameObject* attacker = nullptr;
  game::InputManager* input = nullptr;
  game::TrainingDummy* dummy = nullptr;
  game::PlayerCombat* combat = nullptr;
  game::HealthSystem* health = nullptr;
  game::EnergySystem* energy = nullptr;
  game::UnitState* state = nullptr;
  game::PunchSequence* move = nullptr;
};

}  // namespace player_testing
