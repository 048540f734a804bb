/*
 * While enabled, passes each change of the meter event given at construction to the subclass's
 * handler, which hands it back to UpdateMeter to filter by tag and set the slider.
 */
#include "ui/UIPlayerMeterBar.h"

#include "platform/GameObject.h"
#include "platform/ui/Slider.h"

namespace game {

void UIPlayerMeterBar::OnEnable() {
  meterChanged_ =
      meterChange_.Subscribe([this](float value, platform::GameObject* source) { OnMeterChange(value, source); });
}

void UIPlayerMeterBar::OnDisable() { meterChanged_.Reset(); }

void UIPlayerMeterBar::UpdateMeter(float value, platform::GameObject* source) {
  if (source && source->CompareTag("Player")) UpdateSliderValues(value);
}

void UIPlayerMeterBar::UpdateSliderValues(float newValue) {
  platform::Slider* bar = slider();
  if (!bar) return;
  // With a maximum of 100, 130 shows as 100 and 40 stays 40.
  bar->SetValue(newValue < bar->maxValue ? newValue : bar->maxValue);
}

}  // namespace game
