#include "ui/UIStaminaBar.h"

#include "combat/StaminaSystem.h"
#include "platform/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Slider.h"

namespace game {

void UIStaminaBar::Deserialize(platform::FieldReader& fields) { fields.ReadComponent("staminaSlider", staminaSlider); }

void UIStaminaBar::OnEnable() {
  staminaChanged_ = StaminaSystem::onStaminaChange.Subscribe(
      [this](float value, platform::GameObject* source) { UpdateStamina(value, source); });
}

void UIStaminaBar::OnDisable() { staminaChanged_.Reset(); }

void UIStaminaBar::UpdateStamina(float value, platform::GameObject* source) {
  if (source && source->CompareTag("Player")) UpdateSliderValues(value);
}

void UIStaminaBar::UpdateSliderValues(float newStaminaValue) {
  if (!staminaSlider) return;
  staminaSlider->SetValue(newStaminaValue < staminaSlider->maxValue ? newStaminaValue : staminaSlider->maxValue);
}

}  // namespace game
