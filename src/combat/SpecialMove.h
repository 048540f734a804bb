#pragma once
#include <string>

#include "combat/CallbackResponse.h"
#include "combat/DIRECTION.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace game {

class HealthSystem;
class InputManager;
class PlayerCombat;
class PlayerMovement;

// A scripted attack run the player buys with a full energy slot. An action selects the move
// when it contains `specialMoveName`; an empty name therefore matches every action.
class SpecialMove : public platform::Component {
 public:
  std::string specialMoveName;
  platform::WeakRef<PlayerCombat> playerCombat;
  platform::WeakRef<PlayerMovement> playerMovement;
  platform::WeakRef<InputManager> inputManager;
  platform::WeakRef<HealthSystem> healthSystem;
  DIRECTION playerBodyDirection = DIRECTION::Right;
  // The answer channel of the control that started the move.
  ResponseCallback specialMoveCallback;

  void Deserialize(platform::FieldReader& fields) override;

  // The base keeps the answer channel and the facing; kinds of move add what they do.
  virtual void Execute(const std::string& action, ResponseCallback callback);
  virtual void Init(PlayerCombat* combat, PlayerMovement* movement, InputManager* input, HealthSystem* health) {}

  // Left when the action says so, else right.
  void SetDirectionFrom(const std::string& action);
  void OnSpecialMoveHasEnded();
};

}  // namespace game
