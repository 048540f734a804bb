#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "ui/UIAlert.h"
#include "ui/UIPopup.h"
#include "ui/UI_Screen.h"

namespace game {

class UIFader;

// Knows every screen, popup and alert of the level's UI by name. Showing a screen activates
// its root, hiding deactivates it; there is no stack.
class UIManager : public platform::Component {
 public:
  static constexpr const char* kHUD = "HUD";
  static constexpr const char* kAlertScreen = "Alert";
  static constexpr const char* kTouchControls = "ZedTouchScreenControls";
  static constexpr float kFadeInDuration = 0.5f;
  static constexpr float kFadeInDelay = 0.3f;
  static constexpr float kAlertSeconds = 2.0f;

  UIFader* UI_fader = nullptr;
  std::vector<UI_Screen> UIMenus;
  std::vector<UIPopup> UIPopus;
  std::vector<UIAlert> UIAlerts;
  platform::GameObject* UIPlayerItems = nullptr;

  UIManager();
  void Deserialize(platform::FieldReader& fields) override;

  void DisableAllScreens();
  void ShowMenu(const std::string& name, bool disableAllScreens);
  void ShowMenu(const std::string& name);
  static bool IsHUDMenu(const std::string& name);
  void ShowIngameControls();
  // The last menu of that name, else the last popup of that name, else null.
  UI_Screen* GetMenu(const std::string& menuName);
  void FadeIn();
  void InitAlerts();
  void ShowAlert(const std::string& alertName, const std::string& alertText);
  UIAlert* FindAlert(const std::string& alertName);

 private:
  platform::Coroutine ShowAlertMessage(UIAlert* uiAlert, std::string alertMessage);
};

}  // namespace game
