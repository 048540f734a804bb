#pragma once
#include <cstdint>

#include "combat/UIButton.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

// A touch button that uses one item (actionDown names it) and shows how many are left: the
// count, or "-" on a blacked-out picture when none are.
class UIPlayerItemButton : public UIButton {
 public:
  static constexpr const char* kNoItems = "-";

  platform::Text* itemCount = nullptr;
  platform::Image* itemImage = nullptr;

  UIPlayerItemButton();
  void Deserialize(platform::FieldReader& fields) override;

  void OnButtonCallback(const CallbackResponse* callbackResponse);
  void UpdateItemCount(std::int32_t count);
};

}  // namespace game
