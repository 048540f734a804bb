/*
 * Switches the level's screens by name and plays its timed alerts. Deserialize fills the three
 * lists, and ShowMenu then hides the menus if asked, activates the ones that match and ends with a
 * fade-in. Showing the HUD also adds the touch controls and the alert screen on top. Alerts take a
 * separate path: ShowAlert finds the record and starts a coroutine that shows it, waits and hides
 * it.
 */
#include "ui/UIManager.h"

#include "platform/Log.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiBindings.h"
#include "ui/UIFader.h"

namespace game {
namespace {

// Reads an array of screen records in place: the blueprint builder fills each record's object
// references by address once the tree is built, so the vector must not move afterwards.
template <typename T>
void ReadScreens(platform::FieldReader& fields, const std::string& key, std::vector<T>& out) {
  if (!fields.Has(key)) return;
  if (!fields.node().at(key).is_array()) fields.Fail(key, "expected an array of screens");
  // Sized in one go before any record is read, so the addresses of the elements are settled when
  // Read runs on them.
  out.assign(fields.node().at(key).size(), T{});
  size_t i = 0;
  fields.ReadEach(key, [&](platform::FieldReader& entry) { out[i++].Read(entry); });
}

}  // namespace

UIManager::UIManager() {
  using platform::UiBindings;
  // Takes the one-argument overload, so asking for "HUD" brings its extra screens too; AddMenu
  // takes the two-argument one, which does not.
  ExposeWithArgument("ShowMenu", [this](const std::any& name) { ShowMenu(UiBindings::AsString(name)); });
  // Adds a screen to what is visible without hiding the others.
  ExposeWithArgument("AddMenu", [this](const std::any& name) { ShowMenu(UiBindings::AsString(name), false); });
  Expose("DisableAllScreens", [this] { DisableAllScreens(); });
  Expose("ShowIngameControls", [this] { ShowIngameControls(); });
  Expose("FadeIn", [this] { FadeIn(); });
}

void UIManager::Deserialize(platform::FieldReader& fields) {
  fields.ReadComponent("UI_fader", UI_fader);
  ReadScreens(fields, "UIMenus", UIMenus);
  ReadScreens(fields, "UIPopus", UIPopus);
  ReadScreens(fields, "UIAlerts", UIAlerts);
  fields.ReadReference("UIPlayerItems", UIPlayerItems);
}

// Covers UIMenus only; popups and alerts keep their state.
void UIManager::DisableAllScreens() {
  for (const UI_Screen& screen : UIMenus) {
    if (!screen.UI_Gameobject) {
      platform::Log::Warning("Null ref found in UI with name: " + screen.UI_Name);
      continue;
    }
    screen.UI_Gameobject->SetActive(false);
  }
}

// The loop does not stop at the first match, so menus sharing a name all open. An unknown name
// opens none, yet the fade still runs.
void UIManager::ShowMenu(const std::string& name, bool disableAllScreens) {
  if (disableAllScreens) {
    DisableAllScreens();
    platform::EventSystem::Cleared(scene());
  }
  for (const UI_Screen& screen : UIMenus) {
    if (screen.UI_Name != name || !screen.UI_Gameobject) continue;
    screen.UI_Gameobject->SetActive(true);
    platform::EventSystem::Opened(*screen.UI_Gameobject);
  }
  FadeIn();
}

void UIManager::ShowMenu(const std::string& name) {
  // Has to come first: it deactivates all menus, including the touch controls and alert screen
  // that are switched on below.
  ShowMenu(name, true);
  if (IsHUDMenu(name)) {
    ShowIngameControls();
    if (UI_Screen* alert = GetMenu(kAlertScreen); alert && alert->UI_Gameobject) alert->UI_Gameobject->SetActive(true);
  }
}

bool UIManager::IsHUDMenu(const std::string& name) { return name == kHUD; }

void UIManager::ShowIngameControls() { ShowMenu(kTouchControls, false); }

// The result points into UIMenus or UIPopus, so it holds only as long as those vectors are not
// resized.
UI_Screen* UIManager::GetMenu(const std::string& menuName) {
  UI_Screen* found = nullptr;
  for (UI_Screen& screen : UIMenus) {
    if (screen.UI_Name == menuName) found = &screen;
  }
  if (found) return found;
  for (UIPopup& popup : UIPopus) {
    if (popup.UI_Name == menuName) found = &popup;
  }
  return found;
}

void UIManager::FadeIn() {
  if (!UI_fader) return;
  // Activated first because Fade returns at once on an inactive component. The fade waits 0.3
  // seconds and then takes 0.5, so it ends about 0.8 seconds after the call.
  UI_fader->gameObject().SetActive(true);
  UI_fader->Fade(UIFader::FADE::FadeIn, kFadeInDuration, kFadeInDelay);
}

// The animator pointers of an alert are null until Init has filled them, so this belongs before
// the first ShowAlert.
void UIManager::InitAlerts() {
  for (UIAlert& alert : UIAlerts) alert.Init();
}

void UIManager::ShowAlert(const std::string& alertName, const std::string& alertText) {
  if (UIAlert* alert = FindAlert(alertName)) StartCoroutine(ShowAlertMessage(alert, alertText));
}

UIAlert* UIManager::FindAlert(const std::string& alertName) {
  for (UIAlert& alert : UIAlerts) {
    if (alert.UI_Name == alertName) return &alert;
  }
  return nullptr;
}

// The text is taken by value, so the coroutine does not depend on the caller's string. The alert
// pointer is used again after the wait, so UIAlerts must not be resized meanwhile.
platform::Coroutine UIManager::ShowAlertMessage(UIAlert* uiAlert, std::string alertMessage) {
  uiAlert->Show(alertMessage);
  co_await platform::WaitForSeconds{kAlertSeconds};
  uiAlert->Hide();
}

}  // namespace game
