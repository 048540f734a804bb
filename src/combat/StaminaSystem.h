#pragma once
#include "combat/Stamina.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace game {

// The fighter's defend stamina. The change event carries the current value, not a fraction.
// The fighter's data authors the three numbers; the defaults give two seconds of blocking
// from full and four seconds to refill.
class StaminaSystem : public platform::Component {
 public:
  using StaminaChangeEvent = platform::Event<float, platform::GameObject*>;

  static inline StaminaChangeEvent onStaminaChange;
  float value = 10.0f;
  float decreaseRate = 5.0f;
  float fillRate = 2.5f;
  Stamina stamina{0.0f};

  void Deserialize(platform::FieldReader& fields) override;
  // A fighter that is never initialised by its owner still starts with full stamina.
  void Awake() override { Init(); }

  void Init();
  void DecreaseStamina(float seconds);
  void IncreaseStamina(float seconds);
  bool HasStamina() const { return stamina.currentValue > 0.0f; }
  void SendStaminaUpdateEvent();

  static void ResetStatics() { onStaminaChange.Reset(); }
};

}  // namespace game
