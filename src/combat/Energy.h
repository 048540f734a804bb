#pragma once
#include <cstdint>
#include <vector>

#include "combat/EnergySlot.h"
#include "platform/Event.h"

namespace game {

// Three slots charged one after the other by the damage the fighter deals; one full slot pays
// for one special move.
class Energy {
 public:
  std::int32_t maxSlots = 3;
  std::int32_t currentSlot = 0;
  std::int32_t maxChargePerSlot = 10;
  std::vector<EnergySlot> slots;
  platform::Event<> onEnergyReachedMax;
  platform::Event<> onEnergyReady;

  Energy() { Reset(); }

  void Reset();
  // Charges the current slot; what does not fit is lost, never carried into the next slot.
  void Add(std::int32_t amount);
  // Spends one full slot's worth: the partial charge above it moves down one slot.
  void UseASlot();
  float GetTotalEnergy() const;
  bool IsSlotFullyCharged(std::int32_t index) const;
  void ResetSlot(std::int32_t index);

 private:
  void UpdateSlot(std::int32_t amount);
  bool ValidSlot(std::int32_t index) const { return index >= 0 && index < static_cast<std::int32_t>(slots.size()); }
};

}  // namespace game
