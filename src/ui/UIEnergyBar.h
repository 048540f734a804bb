#pragma once
#include "platform/Component.h"
#include "platform/Event.h"

namespace platform {
class GameObject;
class Slider;
}  // namespace platform

namespace game {

// The fighter's energy. The event carries the total charge; the slider's authored maximum is
// the full charge of all slots. The bar reads empty whenever it is shown again.
class UIEnergyBar : public platform::Component {
 public:
  platform::Slider* energySlider = nullptr;

  void Deserialize(platform::FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  void UpdateEnergy(float value, platform::GameObject* source);
  void UpdateSliderValues(float newEnergyValue);

 private:
  platform::Subscription energyChanged_;
};

}  // namespace game
