/*
 * Shows the options captions, stores the audio options on closing and runs the dialogue for
 * restoring a save that was kept aside. Init supplies the repository and the popup that closing
 * and restoring depend on; each checks for its own and does without it if absent. The restore is a
 * small state machine in restoreStep_: the button moves it to Asked, an OK click then restores,
 * and Tell reports the result one frame later. After a success the step becomes Told, and the next
 * OK reloads the scene. The popup's answers arrive through the listener methods, which use the
 * step to know which question was answered.
 */
#include "ui/OptionWindow.h"

#include <exception>

#include "platform/Application.h"
#include "platform/Coroutine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Text.h"
#include "progress/OptionRepository.h"
#include "services/SoundManager.h"
#include "ui/ConfirmationPopup.h"
#include "ui/LanguajeManager.h"
#include "ui/MusicWindow.h"
#include "ui/TextFormat.h"

namespace game {

OptionWindow::OptionWindow() {
  // OnSoundChange and OnMusicChange are not exposed by name: the music window on the same object
  // answers those, and a second answer would flip the switch twice.
  Expose("OnCloseButtonPressed", [this] { OnCloseButtonPressed(); });
  Expose("OnRestoreButtonPressed", [this] { OnRestoreButtonPressed(); });
}

void OptionWindow::Deserialize(platform::FieldReader& fields) {
  GameWindow::Deserialize(fields);
  fields.ReadComponent("titleText", titleText);
  fields.ReadComponent("statsText", statsText);
  fields.ReadComponent("moreAppsText", moreAppsText);
  fields.ReadComponent("shareText", shareText);
  fields.ReadComponent("rateText", rateText);
  fields.ReadComponent("logoutText", logoutText);
  fields.ReadComponent("musicWindow", musicWindow);
  fields.ReadComponent("gameVersionText", gameVersionText);
  fields.ReadComponent("restoreText", restoreText);
}

void OptionWindow::Init(std::shared_ptr<OptionRepository> repository, ConfirmationPopup* popup) {
  // A reference read from the data wins; otherwise the music window on the same object is used.
  if (!musicWindow) musicWindow = GetComponent<MusicWindow>();
  optionRepository = std::move(repository);
  confirmationPopup = popup;
}

void OptionWindow::OnEnable() {
  SetTextField(titleText, LanguajeManager::Text("option.panel.title"));
  SetTextField(statsText, LanguajeManager::Text("option.panel.stats"));
  SetTextField(shareText, LanguajeManager::Text("option.panel.more"));
  SetTextField(moreAppsText, LanguajeManager::Text("option.panel.more.apps"));
  SetTextField(rateText, LanguajeManager::Text("option.panel.rate"));
  SetTextField(logoutText, LanguajeManager::Text("option.panel.logout"));
  SetTextField(restoreText, LanguajeManager::Text("option.panel.restore"));
  // A failure in building the version text is logged and goes no further, so the window still
  // opens with its other captions.
  try {
    SetTextField(gameVersionText, GetGameCurrentVersion());
  } catch (const std::exception& error) {
    platform::Log::Exception(std::string("OptionWindow: the version caption could not be built: ") + error.what());
  }
}

std::string OptionWindow::GetGameCurrentVersion() {
  return platform::Application::productName() + " - v" + platform::Application::version();
}

void OptionWindow::OnCloseButtonPressed() {
  // Without a repository nothing is stored, and no warning is given. The window hides in each
  // case, whether or not the options were saved.
  if (optionRepository) {
    if (SoundManager* sound = SoundManager::Instance()) {
      optionRepository->Save(sound->CurrentOptions());
    } else {
      platform::Log::Warning("OptionWindow on " + name() + ": no sound manager; the audio options were not stored");
    }
  }
  HideWindow();
}

void OptionWindow::OnSoundChange() {
  if (musicWindow) musicWindow->OnSoundChange();
}

void OptionWindow::OnMusicChange() {
  if (musicWindow) musicWindow->OnMusicChange();
}

void OptionWindow::OnRestoreButtonPressed() {
  if (!confirmationPopup) {
    platform::Log::Warning("OptionWindow on " + name() + ": no popup to ask with; nothing was restored");
    return;
  }
  const auto restorable = KeptAsideSaves::Restorable();
  if (restorable.empty()) {
    // With the step at None, the OK click on this message falls through OnOkButtonClick without
    // effect.
    restoreStep_ = RestoreStep::None;
    confirmationPopup->SetCurrentListener(this);
    confirmationPopup->ShowOKMessage(LanguajeManager::Text("option.restore.none"));
    return;
  }
  // The offer is copied, so the answer restores the very backup the question named, without
  // listing the backups again.
  offered_ = restorable.front();
  restoreStep_ = RestoreStep::Asked;
  // The listener is set before the question shows, so that its answer comes to this window.
  confirmationPopup->SetCurrentListener(this);
  confirmationPopup->ShowMessage(
      TextFormat::Format(LanguajeManager::Text("option.restore.ask"),
                         LanguajeManager::Text("save.record." + offered_.key), offered_.backupKey),
      ConfirmationPopup::DefaultAnswer::Cancel);
}

// The message is taken by value because the coroutine outlives the call that started it: a
// reference to the caller's temporary text would dangle after the wait.
platform::Coroutine OptionWindow::Tell(std::string message, RestoreStep next) {
  // The popup hides itself once this click is answered; the answer shows after it.
  co_await platform::NextFrame{};
  // The step changes only together with the message. During the wait it is still None, so a
  // further click in between neither restores nor reloads.
  restoreStep_ = next;
  confirmationPopup->ShowOKMessage(message);
}

void OptionWindow::OnOkButtonClick() {
  if (restoreStep_ == RestoreStep::Told) {
    // Every screen holds its own copy of the records: a fresh menu reads them again.
    restoreStep_ = RestoreStep::None;
    platform::SceneManager::LoadScene(scene().name());
    return;
  }
  // OK on the "nothing to restore" message or on the failure message ends here, since both leave
  // the step at None.
  if (restoreStep_ != RestoreStep::Asked) return;
  // Cleared before restoring, so a second click cannot restore the same backup again.
  restoreStep_ = RestoreStep::None;
  const auto result = KeptAsideSaves::Restore(offered_.backupKey);
  if (result.outcome != KeptAsideSaves::Outcome::Restored) {
    platform::Log::Error("Restore: " + result.message);
    // Passing None means that confirming the failure message does not reload the menu; only a
    // completed restore leads to Told.
    StartCoroutine(Tell(LanguajeManager::Text("option.restore.failed"), RestoreStep::None));
    return;
  }
  StartCoroutine(Tell(TextFormat::Format(LanguajeManager::Text("option.restore.done"),
                                         LanguajeManager::Text("save.record." + offered_.key), offered_.backupKey),
                      RestoreStep::Told));
}

// A cancelled offer leaves the stored saves untouched, and a later OK finds no question pending.
void OptionWindow::OnCancelButtonClick() { restoreStep_ = RestoreStep::None; }

void OptionWindow::OnCloseButtonClick() { OnOkButtonClick(); }

}  // namespace game
