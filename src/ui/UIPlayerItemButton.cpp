#include "ui/UIPlayerItemButton.h"

#include <memory>
#include <string>

#include "combat/ItemUsedResponse.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

UIPlayerItemButton::UIPlayerItemButton() {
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

void UIPlayerItemButton::OnButtonCallback(const CallbackResponse* callbackResponse) {
  // Only an item answer carries a count; an empty or other answer leaves the label as it is.
  if (const auto* used = dynamic_cast<const ItemUsedResponse*>(callbackResponse)) UpdateItemCount(used->itemCount);
}

void UIPlayerItemButton::UpdateItemCount(std::int32_t count) {
  const bool none = count <= 0;
  if (itemCount) itemCount->text = none ? kNoItems : std::to_string(count);
  if (itemImage) itemImage->color = none ? platform::Color::Black() : platform::Color::White();
}

}  // namespace game
