#pragma once

namespace game {

// Hears which button of a ConfirmationPopup the player pressed.
class IConfirmationPopup {
 public:
  virtual ~IConfirmationPopup() = default;
  virtual void OnOkButtonClick() = 0;
  virtual void OnCancelButtonClick() = 0;
  virtual void OnCloseButtonClick() = 0;
};

}  // namespace game
