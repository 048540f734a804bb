#pragma once
#include "ui/UI_Screen.h"

namespace game {

class ConfirmationPopup;

// A popup screen and the popup component under its root.
struct UIPopup : UI_Screen {
  ConfirmationPopup* popup = nullptr;

  // Adds {"popup": "Path/To/The/ConfirmationPopup"}.
  void Read(platform::FieldReader& fields) override;
};

}  // namespace game
