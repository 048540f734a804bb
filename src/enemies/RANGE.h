#pragma once
#include <cstdint>

namespace game {

// The distance band in which an enemy sees its target.
enum class RANGE : int32_t {
  ATTACKRANGE = 0,
  CLOSERANGE = 1,
  MIDRANGE = 2,
  FARRANGE = 3,
};

}  // namespace game
