#pragma once
#include "platform/Component.h"
#include "ui/IConfirmationPopup.h"

namespace game {

class ConfirmationPopup;

// The back button: asks, through the scene's confirmation popup, whether to quit the game.
class ExitOnBack : public platform::Component, public IConfirmationPopup {
 public:
  ConfirmationPopup* exitPopup = nullptr;

  ExitOnBack();
  void Deserialize(platform::FieldReader& fields) override;
  void ShowExitPopup();
  void OnOkButtonClick() override;
  void OnCancelButtonClick() override { Reset(); }
  void OnCloseButtonClick() override { Reset(); }

 private:
  void Reset();
};

}  // namespace game
