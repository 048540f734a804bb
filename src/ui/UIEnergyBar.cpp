#include "ui/UIEnergyBar.h"

#include "combat/EnergySystem.h"
#include "platform/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Slider.h"

namespace game {

void UIEnergyBar::Deserialize(platform::FieldReader& fields) { fields.ReadComponent("energySlider", energySlider); }

void UIEnergyBar::OnEnable() {
  energyChanged_ = EnergySystem::onEnergyChange.Subscribe(
      [this](float value, platform::GameObject* source) { UpdateEnergy(value, source); });
  UpdateSliderValues(0.0f);
}

void UIEnergyBar::OnDisable() {
  energyChanged_.Reset();
  UpdateSliderValues(0.0f);
}

void UIEnergyBar::UpdateEnergy(float value, platform::GameObject* source) {
  if (source && source->CompareTag("Player")) UpdateSliderValues(value);
}

void UIEnergyBar::UpdateSliderValues(float newEnergyValue) {
  if (!energySlider) return;
  energySlider->SetValue(newEnergyValue < energySlider->maxValue ? newEnergyValue : energySlider->maxValue);
}

}  // namespace game
