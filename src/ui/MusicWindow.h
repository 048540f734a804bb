#pragma once
#include "ui/GameWindow.h"

namespace platform {
class Toggle;
}

namespace game {

// The two audio switches of the options window. They follow the sound manager when the window
// opens and change it at once when flipped; storing them is the options window's job.
class MusicWindow : public GameWindow {
 public:
  platform::Toggle* soundToggle = nullptr;
  platform::Toggle* musicToggle = nullptr;
  platform::Text* soundText = nullptr;
  platform::Text* musicText = nullptr;

  MusicWindow();
  void Deserialize(platform::FieldReader& fields) override;
  void OnEnable() override;

  void UpdateWindow();
  void OnSoundChange();
  void OnMusicChange();
};

}  // namespace game
