/*
 * Opens the quit question and acts on the answer: the popup calls back through the listener
 * interface, where OK quits and cancel or close hides the popup.
 */
#include "flow/ExitOnBack.h"

#include "platform/Application.h"
#include "platform/resources/FieldReader.h"
#include "services/AnalyticsGateway.h"
#include "ui/ConfirmationPopup.h"
#include "ui/LanguajeManager.h"

namespace game {

ExitOnBack::ExitOnBack() {
  Expose("ShowExitPopup", [this] { ShowExitPopup(); });
}

void ExitOnBack::Deserialize(platform::FieldReader& fields) { fields.ReadComponent("exitPopup", exitPopup); }

void ExitOnBack::ShowExitPopup() {
  if (!exitPopup) return;
  // Registered before the message is shown, so the answer to this question reaches this object.
  exitPopup->SetCurrentListener(this);
  // A stray Return must not quit.
  exitPopup->ShowMessage(LanguajeManager::Text("exit.app"), ConfirmationPopup::DefaultAnswer::Cancel);
}

void ExitOnBack::OnOkButtonClick() {
  // Reported first: the application is gone right after.
  AnalyticsGateway::LogEvent("session over");
  platform::Application::Quit();
}

void ExitOnBack::Reset() {
  if (exitPopup) exitPopup->HidePopup();
}

}  // namespace game
