/*
 * Puts a text and one or two buttons on screen and passes the player's answer to a single
 * listener. ShowMessage and ShowOKMessage set the text, the Cancel button and the default answer,
 * then ShowPopup activates the objects and reports the opening to the event system. A click looks
 * the listener up through currentListener, calls it if there is one, and ends in HidePopup, which
 * reports the closing.
 */
#include "ui/ConfirmationPopup.h"

#include "platform/resources/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/IConfirmationPopup.h"
#include "ui/LanguajeManager.h"

namespace game {

ConfirmationPopup::ConfirmationPopup() {
  Expose("OnOkButtonClick", [this] { OnOkButtonClick(); });
  Expose("OnCancelButtonClick", [this] { OnCancelButtonClick(); });
  Expose("OnCloseButtonClick", [this] { OnCloseButtonClick(); });
  Expose("ShowPopup", [this] { ShowPopup(); });
  Expose("HidePopup", [this] { HidePopup(); });
}

void ConfirmationPopup::Deserialize(platform::FieldReader& fields) {
  fields.ReadComponent("popupMessage", popupMessage);
  fields.ReadComponent("popupOkButton", popupOkButton);
  fields.ReadComponent("popupCancelButton", popupCancelButton);
  fields.ReadReference("popup", popup);
  fields.ReadReference("container", container);
  fields.ReadComponent("popUpImage", popUpImage);
  fields.ReadComponent("okText", okText);
  fields.ReadComponent("cancelText", cancelText);
}

void ConfirmationPopup::OnEnable() {
  if (okText) okText->text = LanguajeManager::Text("popup.button.ok");
  if (cancelText) cancelText->text = LanguajeManager::Text("popup.button.cancel");
}

IConfirmationPopup* ConfirmationPopup::currentListener() const {
  // A component listener can be destroyed while it is still set here; its expired lifetime then
  // makes this return null instead of a dangling pointer. A listener that is not a component has
  // no such check, so it must outlive its use here or be replaced.
  if (listenerIsComponent_ && listenerLifetime_.expired()) return nullptr;
  return listener_;
}

void ConfirmationPopup::SetCurrentListener(IConfirmationPopup* listener) {
  listener_ = listener;
  // The cast goes sideways from the interface to the component base of the same object. A null
  // listener casts to null, so it is stored as a non-component and currentListener returns null
  // for it.
  auto* component = dynamic_cast<platform::Component*>(listener);
  listenerIsComponent_ = component != nullptr;
  listenerLifetime_ = component ? component->lifetime() : std::weak_ptr<void>();
}

void ConfirmationPopup::ShowMessage(const std::string& messageToShow) { ShowMessage(messageToShow, DefaultAnswer::Ok); }

void ConfirmationPopup::ShowMessage(const std::string& messageToShow, DefaultAnswer focused) {
  defaultAnswer_ = focused;
  if (popupMessage) popupMessage->text = messageToShow;
  // ShowOKMessage may have left Cancel inactive, so a question switches it on again.
  if (popupCancelButton) popupCancelButton->gameObject().SetActive(true);
  if (popupOkButton) popupOkButton->gameObject().SetActive(true);
  ShowPopup();
}

void ConfirmationPopup::ShowOKMessage(const std::string& messageToShow) {
  if (popupMessage) popupMessage->text = messageToShow;
  if (popupCancelButton) popupCancelButton->gameObject().SetActive(false);
  defaultAnswer_ = DefaultAnswer::Ok;
  ShowPopup();
}

void ConfirmationPopup::OnOkButtonClick() {
  if (IConfirmationPopup* listener = currentListener()) listener->OnOkButtonClick();
  HidePopup();
}

void ConfirmationPopup::OnCancelButtonClick() {
  if (IConfirmationPopup* listener = currentListener()) listener->OnCancelButtonClick();
  HidePopup();
}

void ConfirmationPopup::OnCloseButtonClick() {
  if (IConfirmationPopup* listener = currentListener()) listener->OnCloseButtonClick();
  HidePopup();
}

void ConfirmationPopup::ShowPopup() {
  if (!popup) return;
  popup->SetActive(true);
  if (container) container->SetActive(true);
  // Without a Cancel button no button is named for the focus, even when the question defaults to
  // Cancel.
  const bool cancelFirst = defaultAnswer_ == DefaultAnswer::Cancel && popupCancelButton;
  platform::EventSystem::Opened(*popup, cancelFirst ? popupCancelButton : nullptr);
}

void ConfirmationPopup::HidePopup() {
  if (!popup) return;
  popup->SetActive(false);
  if (popUpImage) popUpImage->gameObject().SetActive(false);
  platform::EventSystem::Closed(*popup);
}

}  // namespace game
