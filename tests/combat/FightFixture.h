/*
 * Builds a fighter from JSON data in a test scene and lets a test play it with simulated keys at a
 * fixed frame length. SetUp registers component types, resets global state, then creates the input
 * manager, audio player, effects manager and ground. SpawnFighter comes next, because it hands the
 * effects manager to the combat component and connects empty health to death. From there a test
 * presses keys or calls StrikeFighter, advances frames, and reads the outcome from the cached
 * component pointers, the blows stored by a Target, the recorded sounds or the count of active
 * effects.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "combat/DamageObject.h"
#include "combat/HealthSystem.h"
#include "combat/IDamagable.h"
#include "combat/InputManager.h"
#include "combat/PlayerCombat.h"
#include "combat/PlayerMovement.h"
#include "combat/StaminaSystem.h"
#include "combat/UnitAnimator.h"
#include "combat/UnitState.h"
#include "effects/ExplosionManager.h"
#include "effects/Pool.h"
#include "enemies/EnemyManager.h"
#include "platform/Layers.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "services/AudioPlayer.h"

namespace app {
// Declared by hand instead of through a header, so renaming one of these functions shows up as a
// link error. SetUp calls them before loading any prefab, since the prefab data names component
// types by string.
void RegisterAnimationTypes();
void RegisterAudioTypes();
void RegisterCombatFightTypes();
void RegisterEffectsTypes();
void RegisterEnemiesTypes();
void RegisterPhysicsTypes();
void RegisterProgressTypes();
void RegisterRenderTypes();
void RegisterSoundTypes();
}  // namespace app

namespace fight_testing {

using game::DamageObject;
using game::DIRECTION;
using game::UNITSTATE;
using platform::GameObject;
using platform::Input;
using platform::KeyCode;
using platform::Vector3;

constexpr float kStep = 0.02f;  // one physics step per frame

// Stands in for the fighter's owner, which drains stamina while defend is held and refills it
// otherwise, before the combat logic looks at it in the same frame.
class DefendStaminaDriver : public platform::Component {
 public:
  // The defend flag is static state of InputManager, so the driver needs no pointer to the input
  // manager. A unit without stamina is left alone.
  void Update() override {
    auto* stamina = GetComponent<game::StaminaSystem>();
    if (!stamina) return;
    if (game::InputManager::defendKeyDown) {
      stamina->DecreaseStamina(platform::Time::deltaTime());
    } else {
      stamina->IncreaseStamina(platform::Time::deltaTime());
    }
  }
};

// Something to hit: an enemy-layer box that records every blow it takes.
class Target : public platform::Component, public game::IDamagable<DamageObject> {
 public:
  // A copy of the facts of one blow, so a test can read them after the DamageObject is gone. The
  // inflictor is a plain pointer and is valid only while that object lives.
  struct Blow {
    float time;
    int damage;
    DIRECTION direction;
    GameObject* inflictor;
    std::string hitSFX;
  };
  // Kept in the order the blows landed, so the time values of neighbours give the delay between
  // them.
  std::vector<Blow> blows;
  void Hit(const DamageObject& record, DIRECTION direction) override {
    blows.push_back({platform::Time::time(), record.damage, direction, record.inflictor.get(), record.hitSFX});
  }
};

// Only the trigger, damage and duration differ between attacks. The combo reset time and the hit
// box are the same throughout, so changing them here shifts the reach and combo timing of the
// whole move set.
inline nlohmann::json Attack(const std::string& trigger, int damage, float duration = 0.4f) {
  return {{"animTrigger", trigger}, {"damage", damage},    {"duration", duration}, {"comboResetTime", 0.5},
          {"CollSize", 1.0},        {"collDistance", 0.8}, {"collHeight", 1.2}};
}

// The fighter's combat data, as a character blueprint authors it.
inline nlohmann::json CombatFields() {
  // Within a combo the damage rises by one per stage: punches do 2, 3 and 4, kicks 3, 4 and 5. The
  // damage of a recorded blow therefore tells which stage of that combo landed.
  return {
      {"type", "PlayerCombat"},
      {"weaponBone", "Body/Hand"},
      {"PunchCombo", {Attack("Punch1", 2), Attack("Punch2", 3), Attack("Punch3", 4)}},
      {"KickCombo", {Attack("Kick1", 3), Attack("Kick2", 4), Attack("Kick3", 5)}},
      {"JumpKickData", Attack("JumpKick", 3)},
      {"GroundPunchData", Attack("GroundPunch", 4)},
      {"GroundKickData", Attack("GroundKick", 5)},
      {"RunningPunch", Attack("RunningPunch", 3, 0.5f)},
      {"RunningKick", Attack("RunningKick", 3, 0.5f)},
      {"LowPunchData", Attack("LowPunch", 2)},
      {"LowKickData", Attack("LowKick", 2)},
      {"KnockdownTimeout", 0.5},
      {"hitVoiceSFX", "PlayerHitVoice"},
      {"knockdownVoiceSFX", "PlayerKnockdownVoice"},
      {"deathVoiceSFX", "PlayerDeathVoice"},
      {"defenceHitSFX", "DefendHit"},
      {"dropSFX", "Drop"},
  };
}

// Takes the combat component as finished JSON, so edits made by a test reach the fighter without
// this function knowing about them.
inline nlohmann::json FighterBlueprint(const nlohmann::json& combat) {
  // The type strings must match registered names. The capsule is centred at 0.9 and is 1.8 high,
  // so it spans heights 0 to 1.8 and its foot is at the fighter's origin.
  nlohmann::json components = nlohmann::json::array({
      {{"type", "DefendStaminaDriver"}},
      {{"type", "HealthSystem"}, {"MaxHp", 20}, {"CurrentHp", 20}},
      {{"type", "EnergySystem"}},
      {{"type", "StaminaSystem"}, {"value", 10}, {"decreaseRate", 1}, {"fillRate", 1}},
      {{"type", "Rigidbody"}, {"freezeRotation", true}},
      {{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}, {"radius", 0.3}, {"height", 1.8}},
      {{"type", "UnitState"}},
      combat,
      {{"type", "PlayerMovement"}, {"CollisionLayer", {"Environment"}}},
  });
  // The names Body and Hand form the path "Body/Hand" that CombatFields gives as weaponBone, so
  // rename them together.
  nlohmann::json body = {
      {"name", "Body"},
      {"components",
       {{{"type", "Animator"}, {"controller", "Animations/Fighter/FighterController"}, {"applyRootMotion", true}},
        {{"type", "PlayerAnimator"},
         {"HitEffect", "hit"},
         {"BloodEffect", "blood"},
         {"DefendEffect", "defend"},
         {"DustEffectLand", "dust"}}}},
      {"children", {{{"name", "Hand"}, {"transform", {{"position", {0.3, 1.2, 0}}}}}}},
  };
  return {
      {"name", "Fighter"}, {"tag", "Player"}, {"layer", "Player"}, {"components", components}, {"children", {body}}};
}

// A street with a fighter built from blueprint data, wired the way its owner wires it, with
// the shipped input manager (keyboard), effect pools and sound table.
class FightTest : public combat_testing::CombatTest {
 protected:
  // The base SetUp comes first because the scene is used below. A fatal assertion here keeps the
  // test body from running, so a test does not start with a missing prefab.
  void SetUp() override {
    CombatTest::SetUp();
    app::RegisterAnimationTypes();
    app::RegisterPhysicsTypes();
    app::RegisterCombatFightTypes();
    app::RegisterEffectsTypes();
    app::RegisterEnemiesTypes();
    app::RegisterRenderTypes();
    app::RegisterAudioTypes();
    app::RegisterSoundTypes();
    app::RegisterProgressTypes();
    // The fighter's JSON asks for this test-only component by name, so it has to be registered
    // like the others.
    platform::ComponentRegistry::Register<DefendStaminaDriver>("DefendStaminaDriver");
    // PlayerMovement is registered only when the calls above have not already done so, which
    // avoids a second registration under the same name.
    if (!platform::ComponentRegistry::Has("PlayerMovement")) {
      platform::ComponentRegistry::Register<game::PlayerMovement>("PlayerMovement");
    }
    // The hooks run before the device type is chosen, so they cannot undo the choice. The choice
    // in turn has to precede Init, which takes the input type from it.
    platform::Runtime::RunResetHooks();
    game::InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;

    auto inputPrefab = platform::Resources::LoadPrefab("InputManager");
    ASSERT_NE(inputPrefab, nullptr);
    input = scene().Instantiate(*inputPrefab)->GetComponent<game::InputManager>();
    input->Init(input);

    auto audioPrefab = platform::Resources::LoadPrefab("AudioPlayer");
    ASSERT_NE(audioPrefab, nullptr);
    scene().Instantiate(*audioPrefab)->GetComponent<game::AudioPlayer>()->Init();
    sounds = platform::Audio::recording();
    ASSERT_NE(sounds, nullptr);

    auto effectsPrefab = platform::Resources::LoadPrefab("Manager/ExplosionManager");
    ASSERT_NE(effectsPrefab, nullptr);
    effects = scene().Instantiate(*effectsPrefab)->GetComponent<game::ExplosionManager>();
    effects->Init();

    // The block is 1 high and centred at height -0.5, so its top is at height 0, where the fighter
    // and the targets are placed.
    ground = &AddBlock("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(200.0f, 1.0f, 40.0f));
  }

  void TearDown() override {
    // Key state is global, so a key left down by one test would still be down in the next without
    // this reset.
    Input::Reset();
    CombatTest::TearDown();
  }

  // Builds the fighter; `edit` may change the combat fields first.
  template <typename Edit>
  void SpawnFighter(Edit&& edit) {
    // The fields are built afresh on each call, so an edit affects only the fighter spawned by
    // that call.
    nlohmann::json combatFields = CombatFields();
    edit(combatFields);
    platform::Prefab prefab("Test/Fighter", "test-fighter.json", FighterBlueprint(combatFields));
    fighter = scene().Instantiate(prefab, Vector3(0.0f), platform::math::Identity());
    ASSERT_NE(fighter, nullptr);
    combat = fighter->GetComponent<game::PlayerCombat>();
    unitState = fighter->GetComponent<game::UnitState>();
    health = fighter->GetComponent<game::HealthSystem>();
    stamina = fighter->GetComponent<game::StaminaSystem>();
    body = fighter->GetComponent<platform::Rigidbody>();
    animator = fighter->GetComponentInChildren<platform::Animator>();
    // An assertion leaves only this function, not the test that called it, and the steps below are
    // then skipped.
    ASSERT_NE(combat, nullptr);
    // Stamina is initialised before it is handed to the combat component. The effects manager
    // passed along with it comes from SetUp.
    stamina->Init();
    combat->Init(game::ExplosionManagerGateway(effects), stamina, nullptr);
    // The lambda looks up the combat member when it runs, so it refers to the fighter spawned
    // last. HealthSystem calls the handler again for hits taken at zero, so Death can be called
    // more than once.
    health->onHealthEmpty = [this] { combat->Death(); };
    // Settle on the ground; the fight starts a second into the level, as it does in play.
    Wait(1.0f);
  }
  void SpawnFighter() {
    SpawnFighter([](nlohmann::json&) {});
  }

  // The box spans heights 0 to 1.8, like the fighter's capsule, and reaches 0.3 to either side of
  // x. A target at x = 1 therefore covers 0.7 to 1.3. The scene object owns the returned
  // component.
  Target& AddTarget(const std::string& name, float x) {
    GameObject& object = scene().CreateGameObject(name);
    object.SetTag("Enemy");
    object.SetLayer(platform::Layers::Enemy);
    object.transform().SetPosition(Vector3(x, 0.0f, 0.0f));
    auto& box = object.AddComponent<platform::BoxCollider>();
    box.center = Vector3(0.0f, 0.9f, 0.0f);
    box.size = Vector3(0.6f, 1.8f, 0.6f);
    return object.AddComponent<Target>();
  }

  // An attacker standing at `x`, striking the fighter with `record`.
  void StrikeFighter(DamageObject record, float attackerX) {
    // One attacker is created on the first strike and moved for later ones, so the strikes share
    // the same inflictor. The record is taken by value, which leaves the caller's copy without it.
    if (!attacker) attacker = &scene().CreateGameObject("Attacker");
    attacker->transform().SetPosition(Vector3(attackerX, 0.0f, 0.0f));
    record.inflictor.Set(attacker);
    // The blow goes straight to the combat component, with no collider or key involved. Its
    // direction points away from the attacker: one at x = 1 strikes Left, one at x = -1 strikes
    // Right. The side is judged against x = 0, the spawn point, not the fighter's current
    // position.
    combat->Hit(record, attackerX > 0.0f ? DIRECTION::Left : DIRECTION::Right);
  }

  void Steps(int n) { Frames(n, kStep); }
  // Runs frames until `seconds` of game time have passed.
  void Wait(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }
  // A key down for one frame, then up.
  void Tap(KeyCode key) {
    // The press and the release each get a frame of their own so that both are polled. A tap
    // therefore costs 0.04 seconds of game time, which counts towards combo and attack timing.
    Input::SetKey(key, true);
    Steps(1);
    Input::SetKey(key, false);
    Steps(1);
  }
  // Z and X are keys for Punch and Kick in the shipped bindings, so these two helpers depend on
  // that file.
  void Punch() { Tap(KeyCode::Z); }
  void Kick() { Tap(KeyCode::X); }

  UNITSTATE state() const { return unitState->currentState(); }
  // Gives -1 for an unknown pool, so a misspelt name is not mistaken for a pool with nothing
  // active, which gives 0. Empty entries in the pool count as inactive.
  int ActiveEffects(const std::string& poolName) const {
    game::Pool* pool = effects->FindExplosionPoolWith(poolName);
    if (!pool) return -1;
    int active = 0;
    for (const auto& copy : pool->pooledObjects()) active += copy && copy->activeInHierarchy() ? 1 : 0;
    return active;
  }

  // These pointers own nothing; the objects behind them belong to the scene. Those of the fighter
  // stay null until SpawnFighter runs, and attacker until the first StrikeFighter.
  game::InputManager* input = nullptr;
  game::ExplosionManager* effects = nullptr;
  platform::RecordingAudioOutput* sounds = nullptr;
  GameObject* ground = nullptr;
  GameObject* fighter = nullptr;
  GameObject* attacker = nullptr;
  game::PlayerCombat* combat = nullptr;
  game::UnitState* unitState = nullptr;
  game::HealthSystem* health = nullptr;
  game::StaminaSystem* stamina = nullptr;
  platform::Rigidbody* body = nullptr;
  platform::Animator* animator = nullptr;
};

}  // namespace fight_testing
