#pragma once
#include <string>

namespace game {

class UIManager;

// The narrow door through which the game manager shows alerts.
class MyGameManagerUIManagerGateway {
 public:
  explicit MyGameManagerUIManagerGateway(UIManager* manager) : uiManager(manager) {}
  void ShowWaveAlert(const std::string& alertName, const std::string& alertMessage);
  void ShowBossAlert(const std::string& alertName, const std::string& alertMessage);

  UIManager* uiManager;
};

}  // namespace game
