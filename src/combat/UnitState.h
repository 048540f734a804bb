#pragma once
#include "combat/UNITSTATE.h"
#include "platform/Component.h"

namespace game {

// The fighter's state holder; combat and movement read and assign currentState directly.
class UnitState : public platform::Component {
 public:
  UNITSTATE currentState = UNITSTATE::IDLE;
};

}  // namespace game
