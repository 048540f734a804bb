/*
 * Shows the combo count by listening to ComboSystem while enabled. Each change either hides the
 * display, leaves it alone or rewrites it and triggers the animation. Start hides it, so nothing
 * authored shows before the first combo.
 */
#include "ui/UIComboBar.h"

#include <string>

#include "combat/ComboSystem.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimator.h"
#include "ui/LanguajeManager.h"

namespace game {

void UIComboBar::Deserialize(platform::FieldReader& fields) {
  fields.ReadComponent("comboCountText", comboCountText);
  fields.ReadComponent("hitLabel", hitLabel);
  fields.ReadComponent("backgroundImage", backgroundImage);
}

void UIComboBar::Awake() {
  // The animator is looked up on the count's own object, so the text field must have been read
  // before this runs.
  if (comboCountText) comboCountAnimator = comboCountText->GetComponent<platform::UiAnimator>();
  showComboAnimation = platform::UiAnimator::StringToHash(kComboTrigger);
}

void UIComboBar::OnEnable() {
  comboChanged_ = ComboSystem::onComboChange.Subscribe([this](std::int32_t count) { UpdateCombo(count); });
}

void UIComboBar::OnDisable() { comboChanged_.Reset(); }

void UIComboBar::Start() { HideAll(); }

void UIComboBar::UpdateCombo(std::int32_t comboCount) {
  if (comboCount == 0) {
    HideAll();
    return;
  }
  // The display is left as it is here, not hidden; only a count of 0 clears it.
  if (comboCount < 2) return;  // a single hit is no combo
  if (hitLabel) hitLabel->text = LanguajeManager::Text("combo.hits");
  if (comboCountText) comboCountText->text = std::to_string(comboCount);
  if (backgroundImage) backgroundImage->SetEnabled(true);
  Animate();
}

void UIComboBar::HideAll() {
  if (hitLabel) hitLabel->text.clear();
  if (comboCountText) comboCountText->text.clear();
  if (backgroundImage) backgroundImage->SetEnabled(false);
}

void UIComboBar::Animate() {
  if (comboCountAnimator) comboCountAnimator->SetTrigger(showComboAnimation);
}

}  // namespace game
