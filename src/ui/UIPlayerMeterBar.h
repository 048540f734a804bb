#pragma once
#include "platform/Component.h"
#include "platform/Event.h"

namespace platform {
class GameObject;
class Slider;
}  // namespace platform

namespace game {

// A HUD slider following one of the fighter's meters while shown. The meter's change event
// carries the value and its unit; other units' changes are ignored, and a value past the
// slider's authored maximum shows the maximum.
class UIPlayerMeterBar : public platform::Component {
 public:
  using MeterChangeEvent = platform::Event<float, platform::GameObject*>;

  void OnEnable() override;
  void OnDisable() override;

  void UpdateSliderValues(float newValue);

 protected:
  // Only the fighter's own changes move the bar.
  void UpdateMeter(float value, platform::GameObject* source);
  explicit UIPlayerMeterBar(MeterChangeEvent& meterChange) : meterChange_(meterChange) {}
  // The kind's authored slider; content names the field after the meter.
  virtual platform::Slider* slider() const = 0;
  // The kind's own handler of the meter's event (UpdateEnergy, UpdateStamina), which passes the
  // value to UpdateMeter.
  virtual void OnMeterChange(float value, platform::GameObject* source) = 0;

 private:
  MeterChangeEvent& meterChange_;
  platform::Subscription meterChanged_;
};

}  // namespace game
