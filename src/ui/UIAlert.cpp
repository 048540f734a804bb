/*
 * Plays an announcement by setting its text and starting animations on two separate animators.
 * Init must run after Read, since it finds an animator through uiStyle, and before Show or Hide,
 * which use its hashes.
 */
#include "ui/UIAlert.h"

#include "platform/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimator.h"

namespace game {

void UIAlert::Read(platform::FieldReader& fields) {
  UI_Screen::Read(fields);
  fields.ReadReference("uiStyle", uiStyle);
  fields.ReadComponent("alertText", alertText);
}

void UIAlert::Init() {
  panelFadeIn = platform::UiAnimator::StringToHash(kPanelOpen);
  panelFadeOut = platform::UiAnimator::StringToHash(kPanelClose);
  styleExpand = platform::UiAnimator::StringToHash(kExpand);
  alertAnimator = uiStyle ? uiStyle->GetComponent<platform::UiAnimator>() : nullptr;
  alertPanelAnimator = UI_Gameobject ? UI_Gameobject->GetComponent<platform::UiAnimator>() : nullptr;
}

void UIAlert::Show(const std::string& text) {
  if (alertText) alertText->text = text;
  // Each animator is checked by itself, so the text and the other animation still work when one is
  // missing or inactive.
  if (alertPanelAnimator && alertPanelAnimator->isActiveAndEnabled()) alertPanelAnimator->Play(panelFadeIn);
  if (alertAnimator && alertAnimator->isActiveAndEnabled()) alertAnimator->Play(styleExpand);
}

void UIAlert::Hide() {
  if (alertPanelAnimator && alertPanelAnimator->isActiveAndEnabled()) alertPanelAnimator->Play(panelFadeOut);
}

}  // namespace game
