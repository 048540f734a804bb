#pragma once
#include <cstdint>

namespace game {

// Facings use only Right and Left, so a facing doubles as a sign (+1 / -1) in arithmetic.
enum class DIRECTION : std::int32_t {
  Right = 1,
  Left = -1,
  Up = 2,
  Down = -2,
};

// The facing as a number: +1 for Right, -1 for Left (0 for a facing never set).
constexpr float DirectionSign(DIRECTION direction) { return static_cast<float>(static_cast<std::int32_t>(direction)); }

}  // namespace game
