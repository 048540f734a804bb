/*
 * Feeds the shared meter logic from the energy event, and sets the slider to 0 after the base
 * class has handled enabling or disabling, so no old charge remains.
 */
#include "ui/UIEnergyBar.h"

#include "combat/EnergySystem.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Slider.h"

namespace game {

UIEnergyBar::UIEnergyBar() : UIPlayerMeterBar(EnergySystem::onEnergyChange) {}

void UIEnergyBar::Deserialize(platform::FieldReader& fields) { fields.ReadComponent("energySlider", energySlider); }

void UIEnergyBar::OnEnable() {
  UIPlayerMeterBar::OnEnable();
  UpdateSliderValues(0.0f);
}

void UIEnergyBar::OnDisable() {
  UIPlayerMeterBar::OnDisable();
  UpdateSliderValues(0.0f);
}

}  // namespace game
