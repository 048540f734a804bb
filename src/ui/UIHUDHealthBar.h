#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"

namespace platform {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace platform

namespace game {

// A health bar of the HUD: the fighter's (with portrait and name) or the bar of the enemy being
// hit, which shows on every hit of an enemy and hides 2 seconds after one reaches 0.
class UIHUDHealthBar : public platform::Component {
 public:
  static constexpr float kHideAfterDeathSeconds = 2.0f;

  platform::Text* nameField = nullptr;
  platform::Image* playerPortrait = nullptr;
  platform::Slider* HpSlider = nullptr;
  bool isPlayer = false;

  UIHUDHealthBar();
  void Deserialize(platform::FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void SetPlayerPortraitAndName();
  void UpdateHealth(float percentage, platform::GameObject* source);
  void HideOnDestroy();
  // The enemy whose bar is showing; none while the bar is hidden (and always for the fighter's).
  platform::GameObject* shownUnit() const { return shownUnit_.get(); }

 private:
  platform::Subscription healthChanged_;
  platform::WeakRef<platform::GameObject> shownUnit_;
};

}  // namespace game
