#pragma once
#include "platform/Component.h"
#include "platform/Event.h"

namespace platform {
class GameObject;
class Slider;
}  // namespace platform

namespace game {

// The fighter's defend stamina; the slider's authored maximum is the fighter's full stamina.
class UIStaminaBar : public platform::Component {
 public:
  platform::Slider* staminaSlider = nullptr;

  void Deserialize(platform::FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  void UpdateStamina(float value, platform::GameObject* source);
  void UpdateSliderValues(float newStaminaValue);

 private:
  platform::Subscription staminaChanged_;
};

}  // namespace game
