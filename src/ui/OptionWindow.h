#pragma once
#include <memory>
#include <string>

#include "ui/GameWindow.h"

namespace game {

class MusicWindow;
class OptionRepository;

// The options window (screen "OptionMenu"): translated captions, the program's name and
// version, and the audio switches, stored only when the player closes it with its close button.
class OptionWindow : public GameWindow {
 public:
  platform::Text* titleText = nullptr;
  platform::Text* statsText = nullptr;
  platform::Text* moreAppsText = nullptr;
  platform::Text* shareText = nullptr;
  platform::Text* rateText = nullptr;
  platform::Text* logoutText = nullptr;
  MusicWindow* musicWindow = nullptr;
  platform::Text* gameVersionText = nullptr;
  std::shared_ptr<OptionRepository> optionRepository;

  OptionWindow();
  void Deserialize(platform::FieldReader& fields) override;
  void OnEnable() override;

  void Init(std::shared_ptr<OptionRepository> optionRepository);
  static std::string GetGameCurrentVersion();
  void OnCloseButtonPressed();
  // For toggles bound here rather than to the music window.
  void OnSoundChange();
  void OnMusicChange();
};

}  // namespace game
