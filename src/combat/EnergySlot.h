/*
 * Holds one energy slot's charge together with the charge that fills it.
 */
#pragma once
#include <cstdint>

namespace game {

struct EnergySlot {
  std::int32_t currentCharge = 0;
  std::int32_t maxChargePerLevel = 0;

  // Equality is enough because Energy caps the charge at the maximum.
  bool IsFull() const { return currentCharge == maxChargePerLevel; }
};

}  // namespace game
