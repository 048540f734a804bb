/*
 * Combines an item count and a waiting flag into one button state. Both setters end in ShowState,
 * which redraws the label and picture, and CanBePressed reads the same two values to filter
 * presses.
 */
#include "ui/UIPlayerItemButton.h"

#include <memory>
#include <string>

#include "platform/resources/FieldReader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/ItemUsedResponse.h"

namespace game {

namespace {
const platform::Color kWaitingTint{0.42f, 0.42f, 0.42f, 1.0f};
}  // namespace

UIPlayerItemButton::UIPlayerItemButton() {
  // The callback can be called after the button is gone, so it holds a weak lifetime token and
  // checks it before touching this.
  std::weak_ptr<void> alive = lifetime();
  buttonCallback = [this, alive](const CallbackResponse* response) {
    if (!alive.expired()) OnButtonCallback(response);
  };
}

void UIPlayerItemButton::Deserialize(platform::FieldReader& fields) {
  UIButton::Deserialize(fields);
  fields.ReadComponent("itemCount", itemCount);
  fields.ReadComponent("itemImage", itemImage);
}

void UIPlayerItemButton::OnPointerDown(const platform::PointerEventData& event) {
  if (CanBePressed()) UIButton::OnPointerDown(event);
}

void UIPlayerItemButton::OnButtonCallback(const CallbackResponse* callbackResponse) {
  // Only an item answer carries a count; an empty or other answer leaves the label as it is.
  if (const auto* used = dynamic_cast<const ItemUsedResponse*>(callbackResponse)) UpdateItemCount(used->itemCount);
}

void UIPlayerItemButton::UpdateItemCount(std::int32_t count) {
  count_ = count;
  ShowState();
}

void UIPlayerItemButton::SetWaiting(bool waiting) {
  // The items panel calls this every frame; only a real change redraws.
  if (waiting_ == waiting) return;
  waiting_ = waiting;
  ShowState();
}

void UIPlayerItemButton::ShowState() {
  // An empty count outranks waiting: 0 gives "-" on black either way, while 3 gives "3", grey when
  // waiting and white otherwise.
  const bool none = count_ <= 0;
  if (itemCount) itemCount->text = none ? kNoItems : std::to_string(count_);
  if (!itemImage) return;
  if (none) {
    itemImage->color = platform::Color::Black();
  } else {
    itemImage->color = waiting_ ? kWaitingTint : platform::Color::White();
  }
}

}  // namespace game
