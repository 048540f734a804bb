#pragma once
#include "combat/CallbackResponse.h"

namespace game {

// The answer a special move sends to the control that started it, once the move is over.
class SpecialMoveCallback : public CallbackResponse {};

}  // namespace game
