#pragma once
#include <vector>

#include "platform/Event.h"
#include "ui/GameWindow.h"

namespace platform {
class Slider;
class Toggle;
}  // namespace platform

namespace game {

// The settings screen behind the options window: music and effects volume, language, screen
// shake, rumble, vsync, fullscreen, and the way to the controls screen (its buttons call NextLanguage
// and OnCloseButtonPressed by name). The difficulty is chosen on the main menu. Every change
// takes effect at once; the player settings file is written when the screen closes (and when
// the game quits).
class PreferencesWindow : public GameWindow {
 public:
  platform::Text* titleText = nullptr;
  platform::Text* musicText = nullptr;
  platform::Text* sfxText = nullptr;
  platform::Text* languageText = nullptr;
  platform::Text* languageValueText = nullptr;
  platform::Text* shakeText = nullptr;
  platform::Text* rumbleText = nullptr;
  platform::Text* vsyncText = nullptr;
  platform::Text* fullscreenText = nullptr;
  platform::Text* controlsText = nullptr;
  platform::Slider* musicSlider = nullptr;
  platform::Slider* sfxSlider = nullptr;
  platform::Toggle* shakeToggle = nullptr;
  platform::Toggle* rumbleToggle = nullptr;
  platform::Toggle* vsyncToggle = nullptr;
  platform::Toggle* fullscreenToggle = nullptr;

  PreferencesWindow();
  void Deserialize(platform::FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  void SetMusicVolume(float volume);
  void SetSfxVolume(float volume);
  void NextLanguage();
  void OnCloseButtonPressed();

 private:
  void UpdateTexts();
  void ShowValues();
  void Listen();

  std::vector<platform::Subscription> listening_;
};

}  // namespace game
