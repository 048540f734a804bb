#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Event.h"

namespace platform {
class Text;
class UiAnimator;
}  // namespace platform

namespace game {

// The run's score, redrawn from the game manager's score event.
class UIPointsText : public platform::Component {
 public:
  // The same trigger name as the combo counter's.
  static constexpr const char* kPointsTrigger = "combo";

  platform::Text* pointsText = nullptr;
  platform::UiAnimator* pointsAnimator = nullptr;
  std::int32_t showPointsAnimation = 0;

  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void UpdatePoints(int points);
  void Animate();

 private:
  platform::Subscription scoreChanged_;
};

}  // namespace game
