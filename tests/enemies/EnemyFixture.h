#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "combat/DamageObject.h"
#include "combat/IDamagable.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Prefab.h"

namespace app {
void RegisterAnimationTypes();
void RegisterCombatTypes();
void RegisterEffectsTypes();
void RegisterEnemiesTypes();
void RegisterPhysicsTypes();
void RegisterRenderTypes();
}  // namespace app

namespace enemies_testing {

// Stands in for the fighter: takes blows and remembers them.
class BlowRecorder : public platform::Component, public game::IDamagable<game::DamageObject> {
 public:
  struct Blow {
    int damage;
    game::DIRECTION direction;
    platform::GameObject* inflictor;  // may be freed later (pools recycle enemies): compare only
    std::string inflictorTag;         // read when the blow lands
  };
  void Hit(const game::DamageObject& damageObject, game::DIRECTION damageDirection) override {
    platform::GameObject* by = damageObject.inflictor.get();
    blows.push_back({damageObject.damage, damageDirection, by, by ? by->tag() : std::string()});
  }
  std::vector<Blow> blows;
};

// A floor along the street and a stand-in fighter on it; enemies come from blueprints.
class EnemyTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterAnimationTypes();
    app::RegisterCombatTypes();
    app::RegisterEffectsTypes();
    app::RegisterEnemiesTypes();
    app::RegisterPhysicsTypes();
    app::RegisterRenderTypes();
    platform::ComponentRegistry::Register<BlowRecorder>("BlowRecorder");
    platform::Runtime::RunResetHooks();

    platform::GameObject& floor = scene().CreateGameObject("Floor");
    floor.SetLayer(platform::Layers::Environment);
    floor.transform().SetPosition(platform::Vector3(0.0f, -0.5f, 0.0f));
    floor.AddComponent<platform::BoxCollider>().size = platform::Vector3(200.0f, 1.0f, 20.0f);

    player = &scene().CreateGameObject("Player");
    player->SetTag("Player");
    player->SetLayer(platform::Layers::Player);
    auto& body = player->AddComponent<platform::CapsuleCollider>();
    body.center = platform::Vector3(0.0f, 0.9f, 0.0f);
    body.radius = 0.3f;
    body.height = 1.8f;
    blows = &player->AddComponent<BlowRecorder>();
  }

  // An enemy built from blueprint JSON and activated at `position`, as a release does.
  platform::GameObject* Spawn(const nlohmann::json& root, const platform::Vector3& position) {
    auto prefab = std::make_shared<platform::Prefab>("Test/Enemy", "test-enemy.json", root);
    prefabs_.push_back(prefab);
    return scene().Instantiate(*prefab, position, platform::math::Identity());
  }

  platform::GameObject* player = nullptr;
  BlowRecorder* blows = nullptr;

 private:
  std::vector<std::shared_ptr<platform::Prefab>> prefabs_;
};

}  // namespace enemies_testing
