#pragma once
#include <cstdint>

namespace game {

// How an enemy positions itself against the player; only engaged enemies close in to attack.
enum class ENEMYTACTIC : int32_t {
  ENGAGE = 0,
  KEEPCLOSEDISTANCE = 1,
  KEEPMEDIUMDISTANCE = 2,
  KEEPFARDISTANCE = 3,
  STANDSTILL = 4,
};

}  // namespace game
