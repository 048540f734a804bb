/*
 * Fills a row of slots from the lowest up and spends them from the top down. currentSlot is the
 * slot being charged, so the slots below it are full; Add moves it up and UseASlot moves it down.
 * It stops at the last slot rather than going past it.
 */
#include "combat/Energy.h"

#include <algorithm>

namespace game {

void Energy::Reset() {
  maxSlots = 3;
  currentSlot = 0;
  maxChargePerSlot = 10;
  slots.assign(static_cast<size_t>(maxSlots), EnergySlot{0, maxChargePerSlot});
}

void Energy::Add(std::int32_t amount) {
  if (currentSlot == maxSlots || !ValidSlot(currentSlot)) return;
  UpdateSlot(amount);
  if (!IsSlotFullyCharged(currentSlot)) return;
  // Noted before currentSlot moves, because at the last slot the index stays where it is.
  const bool lastSlot = currentSlot == maxSlots - 1;
  currentSlot = std::min(currentSlot + 1, maxSlots - 1);
  onEnergyReady.Raise();
  if (lastSlot) onEnergyReachedMax.Raise();
}

void Energy::UpdateSlot(std::int32_t amount) {
  EnergySlot& slot = slots[static_cast<size_t>(currentSlot)];
  // A charge of 8 plus 5 stops at 10.
  slot.currentCharge = std::min(slot.currentCharge + amount, slot.maxChargePerLevel);
}

void Energy::UseASlot() {
  if (currentSlot <= 0) {
    ResetSlot(0);
    currentSlot = 0;
    return;
  }
  if (!ValidSlot(currentSlot)) return;
  EnergySlot& below = slots[static_cast<size_t>(currentSlot - 1)];
  EnergySlot& current = slots[static_cast<size_t>(currentSlot)];
  // Charges of 10, 10, 4 with currentSlot 2 become 10, 4, 0 with currentSlot 1: one full slot is
  // paid and the partial 4 is kept.
  below.currentCharge = current.currentCharge;
  current.currentCharge = 0;
  currentSlot = std::max(currentSlot - 1, 0);
}

float Energy::GetTotalEnergy() const {
  float total = 0.0f;
  for (const EnergySlot& slot : slots) total += static_cast<float>(slot.currentCharge);
  return total;
}

bool Energy::IsSlotFullyCharged(std::int32_t index) const {
  return ValidSlot(index) && slots[static_cast<size_t>(index)].IsFull();
}

void Energy::ResetSlot(std::int32_t index) {
  if (ValidSlot(index)) slots[static_cast<size_t>(index)].currentCharge = 0;
}

}  // namespace game
