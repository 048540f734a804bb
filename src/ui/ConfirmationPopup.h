#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace game {

class IConfirmationPopup;

// The reusable message popup: OK and Cancel (ShowMessage) or OK only (ShowOKMessage). A click
// tells the current listener first, then hides the popup. The listener stays set until a
// caller replaces it; a listener that has been destroyed is forgotten, not called.
class ConfirmationPopup : public platform::Component {
 public:
  platform::Text* popupMessage = nullptr;
  platform::Button* popupOkButton = nullptr;
  platform::Button* popupCancelButton = nullptr;
  platform::GameObject* popup = nullptr;
  platform::GameObject* container = nullptr;
  platform::Image* popUpImage = nullptr;
  platform::Text* okText = nullptr;
  platform::Text* cancelText = nullptr;

  ConfirmationPopup();
  void Deserialize(platform::FieldReader& fields) override;
  void OnEnable() override;

  IConfirmationPopup* currentListener() const;
  void SetCurrentListener(IConfirmationPopup* listener);

  // Which button a question opens focused, so Return answers it.
  enum class DefaultAnswer { Ok, Cancel };

  void ShowMessage(const std::string& messageToShow);
  // A question whose safe answer is no (quitting) opens with Cancel focused.
  void ShowMessage(const std::string& messageToShow, DefaultAnswer focused);
  void ShowOKMessage(const std::string& messageToShow);
  void OnOkButtonClick();
  void OnCancelButtonClick();
  void OnCloseButtonClick();
  void ShowPopup();
  void HidePopup();

 private:
  IConfirmationPopup* listener_ = nullptr;
  std::weak_ptr<void> listenerLifetime_;
  bool listenerIsComponent_ = false;
  DefaultAnswer defaultAnswer_ = DefaultAnswer::Ok;
};

}  // namespace game
