#pragma once
#include "ui/UIPlayerMeterBar.h"

namespace game {

// The fighter's defend stamina; the slider's authored maximum is the fighter's full stamina.
// It keeps its value while hidden.
class UIStaminaBar : public UIPlayerMeterBar {
 public:
  platform::Slider* staminaSlider = nullptr;

  UIStaminaBar();
  void Deserialize(platform::FieldReader& fields) override;
  // The stamina event's handler; the shared meter logic does the work.
  void UpdateStamina(float value, platform::GameObject* source) { UpdateMeter(value, source); }

 protected:
  platform::Slider* slider() const override { return staminaSlider; }
  void OnMeterChange(float value, platform::GameObject* source) override { UpdateStamina(value, source); }
};

}  // namespace game
