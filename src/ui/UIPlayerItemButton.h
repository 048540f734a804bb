#pragma once
#include <cstdint>

#include "combat/UIButton.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

// A touch button that uses one item (actionDown names it) and shows how many are left: the
// count, or "-" on a blacked-out picture when none are. It takes no press while it has none, nor
// while it waits (a weapon badge while a weapon is in hand), so the screen never offers what the
// fighter would refuse.
class UIPlayerItemButton : public UIButton {
 public:
  static constexpr const char* kNoItems = "-";

  platform::Text* itemCount = nullptr;
  platform::Image* itemImage = nullptr;

  UIPlayerItemButton();
  void Deserialize(platform::FieldReader& fields) override;
  void OnPointerDown(const platform::PointerEventData& event) override;

  void OnButtonCallback(const CallbackResponse* callbackResponse);
  void UpdateItemCount(std::int32_t count);
  void SetWaiting(bool waiting);

  std::int32_t count() const { return count_; }
  bool waiting() const { return waiting_; }
  bool CanBePressed() const { return count_ > 0 && !waiting_; }

 private:
  void ShowState();

  std::int32_t count_ = 0;
  bool waiting_ = false;
};

}  // namespace game
