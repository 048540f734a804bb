/*
 * Turns the authored objects into a flat list of moves, hands each move the fighter's parts and
 * runs the one an action selects. Deserialize only notes the objects and Awake collects their
 * moves. Init must follow Awake, whose list it walks, and the fighter's parts must be set before
 * it.
 */
#include "combat/SpecialMoves.h"

#include "combat/SpecialMove.h"
#include "platform/Log.h"
#include "platform/resources/FieldReader.h"

namespace game {

void SpecialMoves::Deserialize(platform::FieldReader& fields) { fields.ReadReferences("specialMoves", moveObjects_); }

void SpecialMoves::Awake() {
  specialMoves.clear();
  for (platform::GameObject* object : moveObjects_) {
    if (!object) continue;
    const auto moves = object->GetComponents<SpecialMove>();
    if (moves.empty()) {
      platform::Log::Warning("SpecialMoves: \"" + object->name() + "\" on " + gameObject().name() +
                             " holds no special move");
    }
    specialMoves.insert(specialMoves.end(), moves.begin(), moves.end());
  }
  moveObjects_.clear();
}

void SpecialMoves::Init(InputManager* input) {
  // A manager set earlier by the owner wins over the argument.
  if (!inputManager) inputManager = input;
  if (specialMoves.empty()) platform::Log::Warning("SpecialMoves: no special moves authored on " + gameObject().name());
  for (SpecialMove* move : specialMoves) move->Init(playerCombat, playerMovement, inputManager, healthSystem);
}

void SpecialMoves::ExecuteSpecialMove(const std::string& specialMoveName, const ResponseCallback& callback) {
  if (SpecialMove* move = findSpecialMove(specialMoveName)) move->Execute(specialMoveName, callback);
}

SpecialMove* SpecialMoves::findSpecialMove(const std::string& name) const {
  for (SpecialMove* move : specialMoves) {
    // First match wins: with "Spin" listed before "SpinKick", the action "SpinKickLeft" runs
    // "Spin".
    if (name.find(move->specialMoveName) != std::string::npos) return move;
  }
  return nullptr;
}

}  // namespace game
