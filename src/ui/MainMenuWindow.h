#pragma once
#include "ui/GameWindow.h"

namespace game {

// The main menu: its four captions are translated each time it is shown. Which screen each
// button opens is bound in the authored menu.
class MainMenuWindow : public GameWindow {
 public:
  platform::Text* startGameText = nullptr;
  platform::Text* shopText = nullptr;
  platform::Text* characterText = nullptr;
  platform::Text* optionsText = nullptr;

  void Deserialize(platform::FieldReader& fields) override;
  void OnEnable() override;
};

}  // namespace game
