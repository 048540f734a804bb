#pragma once
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "combat/BUTTONSTATE.h"
#include "combat/ComboSystem.h"
#include "combat/EnergySystem.h"
#include "combat/HealthSystem.h"
#include "combat/InputManager.h"
#include "combat/StaminaSystem.h"
#include "platform/Event.h"
#include "platform/Layers.h"
#include "platform/physics/BoxCollider.h"

namespace app {
void RegisterCombatTypes();
}

namespace combat_testing {

// A fresh runtime with the combat types registered and every class-wide channel empty.
class CombatTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterCombatTypes();
    // The registration's own reset hooks empty the class-wide channels; the runtime reset at
    // tear-down runs them again.
    platform::Runtime::RunResetHooks();
  }

  // A box of level geometry units stand on and run into.
  platform::GameObject& AddBlock(const std::string& name, const platform::Vector3& position,
                                 const platform::Vector3& size) {
    platform::GameObject& block = scene().CreateGameObject(name);
    block.SetLayer(platform::Layers::Environment);
    block.transform().SetPosition(position);
    block.AddComponent<platform::BoxCollider>().size = size;
    return block;
  }
};

// Everything that went out on the input manager's two channels.
struct InputLog {
  struct Action {
    std::string action;
    game::BUTTONSTATE state;
    bool hasCallback;
    bool operator==(const Action&) const = default;
  };
  struct Direction {
    platform::Vector2 dir;
    bool doubleTap;
    game::VerticalSteer steer;
  };
  std::vector<Action> actions;
  std::vector<Direction> directions;
  platform::Subscription actionSub;
  platform::Subscription directionSub;

  void Listen() {
    actionSub = game::InputManager::onInputEvent.Subscribe(
        [this](const std::string& a, game::BUTTONSTATE s, const game::ResponseCallback& cb) {
          actions.push_back({a, s, static_cast<bool>(cb)});
        });
    directionSub = game::InputManager::onDirectionInputEvent.Subscribe(
        [this](platform::Vector2 d, bool tap, game::VerticalSteer steer) {
          directions.push_back({d, tap, steer});
        });
  }
  void Clear() {
    actions.clear();
    directions.clear();
  }
  int Count(const std::string& action, game::BUTTONSTATE state) const {
    int n = 0;
    for (const auto& a : actions) n += a.action == action && a.state == state ? 1 : 0;
    return n;
  }
};

}  // namespace combat_testing
