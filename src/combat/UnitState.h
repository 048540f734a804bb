#pragma once
#include <vector>

#include "combat/UNITSTATE.h"
#include "platform/Component.h"

namespace game {

// The fighter's state holder, shared by combat and movement: both read it, and SetState is the
// one way it changes.
class UnitState : public platform::Component {
 public:
  // The states in which the fighter walks, runs, jumps and turns with the stick.
  static inline const std::vector<UNITSTATE> kMovementStates{UNITSTATE::IDLE,    UNITSTATE::WALK,     UNITSTATE::RUN,
                                                             UNITSTATE::JUMPING, UNITSTATE::JUMPKICK, UNITSTATE::LAND,
                                                             UNITSTATE::DEFEND,  UNITSTATE::CROUCH};

  UNITSTATE currentState() const { return currentState_; }
  void SetState(UNITSTATE next) { currentState_ = next; }

 private:
  UNITSTATE currentState_ = UNITSTATE::IDLE;
};

}  // namespace game
