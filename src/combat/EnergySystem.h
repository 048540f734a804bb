#pragma once
#include <cstdint>
#include <memory>

#include "combat/Energy.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace game {

// The fighter's energy. The change event carries the total charge of all slots (0..30), not a
// fraction; the display scales it.
class EnergySystem : public platform::Component {
 public:
  using EnergyChangeEvent = platform::Event<float, platform::GameObject*>;

  static inline EnergyChangeEvent onEnergyChange;
  std::unique_ptr<Energy> energy = std::make_unique<Energy>();

  // A fresh, empty energy for a new run.
  void Init();
  void AddEnergy(std::int32_t amount);
  // The condition for a special move: the first slot is full.
  bool HasEnergyAvailable() const;
  void RemoveEnergy();
  void SendEnergyUpdateEvent(float total);

  static void ResetStatics() { onEnergyChange.Reset(); }
};

}  // namespace game
