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

  void UpdateMeter(float value, platform::GameObject* source);
  void UpdateSliderValues(float newValue);

 protected:
  explicit UIPlayerMeterBar(MeterChangeEvent& meterChange) : meterChange_(meterChange) {}
  // The kind's authored slider; content names the field after the meter.
  virtual platform::Slider* slider() const = 0;

 private:
  MeterChangeEvent& meterChange_;
  platform::Subscription meterChanged_;
};

}  // namespace game
