#pragma once
#include "ui/UIPlayerMeterBar.h"

namespace game {

// The fighter's energy. The event carries the total charge; the slider's authored maximum is
// the full charge of all slots. The bar reads empty whenever it is shown again.
class UIEnergyBar : public UIPlayerMeterBar {
 public:
  platform::Slider* energySlider = nullptr;

  UIEnergyBar();
  void Deserialize(platform::FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  // The energy event's handler; the shared meter logic does the work.
  void UpdateEnergy(float value, platform::GameObject* source) { UpdateMeter(value, source); }

 protected:
  platform::Slider* slider() const override { return energySlider; }
  void OnMeterChange(float value, platform::GameObject* source) override { UpdateEnergy(value, source); }
};

}  // namespace game
