/*
 * Wraps the fighter's Energy and announces the new total after each gain or use.
 */
#include "combat/EnergySystem.h"

namespace game {

// Replaces the Energy object, so subscriptions to the old one's events do not carry over. No
// change event is sent.
void EnergySystem::Init() { energy = std::make_unique<Energy>(); }

void EnergySystem::AddEnergy(std::int32_t amount) {
  if (energy->currentSlot == energy->maxSlots) return;
  energy->Add(amount);
  SendEnergyUpdateEvent(energy->GetTotalEnergy());
}

// Slots fill from the lowest, so the first one tells.
bool EnergySystem::HasEnergyAvailable() const { return energy->IsSlotFullyCharged(0); }

void EnergySystem::RemoveEnergy() {
  energy->UseASlot();
  SendEnergyUpdateEvent(energy->GetTotalEnergy());
}

void EnergySystem::SendEnergyUpdateEvent(float total) {
  if (onEnergyChange.HasSubscribers()) onEnergyChange.Raise(total, &gameObject());
}

}  // namespace game
