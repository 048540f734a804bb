#pragma once
#include <string>
#include <vector>

#include "combat/CallbackResponse.h"
#include "combat/Initializable.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace game {

class HealthSystem;
class PlayerCombat;
class PlayerMovement;
class SpecialMove;

// The fighter's special moves, in authored order. The fighter's owner hands it the combat,
// movement, health and input manager, then calls Init, which passes them on to every move.
//
// Authored field: "specialMoves", paths of objects inside the fighter; each contributes its
// SpecialMove components in their order.
class SpecialMoves : public platform::Component, public Initializable {
 public:
  std::vector<SpecialMove*> specialMoves;
  PlayerCombat* playerCombat = nullptr;
  PlayerMovement* playerMovement = nullptr;
  InputManager* inputManager = nullptr;
  HealthSystem* healthSystem = nullptr;

  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;

  void Init(InputManager* input) override;
  // Runs the first move whose name the action contains; nothing (and no answer) if none does.
  void ExecuteSpecialMove(const std::string& specialMoveName, const ResponseCallback& callback);
  SpecialMove* findSpecialMove(const std::string& name) const;

 private:
  std::vector<platform::GameObject*> moveObjects_;
};

}  // namespace game
