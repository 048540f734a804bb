#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Event.h"

namespace platform {
class Image;
class Text;
class UiAnimator;
}  // namespace platform

namespace game {

// The combo counter: hidden at 0 and for a single hit, the count with its caption from 2 on.
class UIComboBar : public platform::Component {
 public:
  static constexpr const char* kComboTrigger = "combo";

  platform::Text* comboCountText = nullptr;
  platform::Text* hitLabel = nullptr;
  platform::Image* backgroundImage = nullptr;
  platform::UiAnimator* comboCountAnimator = nullptr;
  std::int32_t showComboAnimation = 0;

  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void UpdateCombo(std::int32_t comboCount);
  void HideAll();
  void Animate();

 private:
  platform::Subscription comboChanged_;
};

}  // namespace game
