#pragma once
#include <cstdint>
#include <string>

#include "ui/UI_Screen.h"

namespace platform {
class Text;
class UiAnimator;
}  // namespace platform

namespace game {

// An in-fight announcement ("wave"): a panel that opens and closes by animation, a decorative
// style part that expands, and an optional text.
struct UIAlert : UI_Screen {
  static constexpr const char* kPanelOpen = "Panel Open";
  static constexpr const char* kPanelClose = "Panel Close";
  static constexpr const char* kExpand = "Expand";

  platform::GameObject* uiStyle = nullptr;
  std::int32_t panelFadeIn = 0;
  std::int32_t panelFadeOut = 0;
  std::int32_t styleExpand = 0;
  platform::UiAnimator* alertAnimator = nullptr;       // on uiStyle, filled by Init
  platform::UiAnimator* alertPanelAnimator = nullptr;  // on the alert's root, filled by Init
  platform::Text* alertText = nullptr;

  // Adds {"uiStyle": "Path", "alertText": "Path"}.
  void Read(platform::FieldReader& fields) override;
  void Init();
  void Show(const std::string& text);
  // The root stays active; closing is the panel animation's work.
  void Hide();
};

}  // namespace game
