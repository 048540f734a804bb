#pragma once
#include <cstdint>

namespace game {

// HOLD exists for completeness of the vocabulary; no control sends it.
enum class BUTTONSTATE : std::int32_t {
  PRESS = 0,
  RELEASE = 5,
  HOLD = 10,
};

}  // namespace game
