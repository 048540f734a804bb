/*
 * Turns seconds of blocking or rest into stamina through the authored rates and reports the value
 * after each step.
 */
#include "combat/StaminaSystem.h"

#include "platform/resources/FieldReader.h"

namespace game {

void StaminaSystem::Deserialize(platform::FieldReader& fields) {
  fields.Read("value", value);
  fields.Read("decreaseRate", decreaseRate);
  fields.Read("fillRate", fillRate);
}

// Rebuilt from the authored value, so calling this again refills it, without raising the change
// event.
void StaminaSystem::Init() { stamina = Stamina(value); }

void StaminaSystem::DecreaseStamina(float seconds) {
  stamina.Decrease(decreaseRate * seconds);
  SendStaminaUpdateEvent();
}

void StaminaSystem::IncreaseStamina(float seconds) {
  stamina.Increase(fillRate * seconds);
  SendStaminaUpdateEvent();
}

void StaminaSystem::SendStaminaUpdateEvent() {
  if (onStaminaChange.HasSubscribers()) onStaminaChange.Raise(stamina.currentValue, &gameObject());
}

}  // namespace game
