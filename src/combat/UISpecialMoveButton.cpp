#include "combat/UISpecialMoveButton.h"

#include <memory>

#include "platform/resources/FieldReader.h"
#include "platform/ui/Selectable.h"

namespace game {

UISpecialMoveButton::UISpecialMoveButton() {
  // The answer comes when the move ends, by which time the HUD may have gone with its level.
  std::weak_ptr<void> alive = lifetime();
  buttonCallback = [this, alive](const CallbackResponse* response) {
    if (!alive.expired()) OnButtonCallback(response);
  };
}

void UISpecialMoveButton::Deserialize(platform::FieldReader& fields) {
  UIButton::Deserialize(fields);
  fields.ReadComponent("specialMoveButton", authoredButton_);
}

void UISpecialMoveButton::Awake() {
  UIButton::Awake();
  if (authoredButton_) specialMoveButton = authoredButton_;
  authoredButton_ = nullptr;
}

void UISpecialMoveButton::OnPointerDown(const platform::PointerEventData& event) {
  // Greyed before sending: an unpaid press is answered at once, and that answer must be the
  // last word, or the button would stay grey.
  SetInteractable(false);
  UIButton::OnPointerDown(event);
}

void UISpecialMoveButton::OnButtonCallback(const CallbackResponse*) { SetInteractable(true); }

void UISpecialMoveButton::SetInteractable(bool interactable) {
  if (platform::Selectable* button = specialMoveButton.get()) button->interactable = interactable;
}

}  // namespace game
