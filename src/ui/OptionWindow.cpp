/*
 * Translates the options captions on activation and, on closing, stores the audio options before
 * hiding the window. Audio changes go through the music window into the sound manager, so the
 * manager, not the toggles, is what gets saved. Init supplies the repository that closing needs.
 */
#include "ui/OptionWindow.h"

#include <exception>

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Text.h"
#include "progress/OptionRepository.h"
#include "services/SoundManager.h"
#include "ui/LanguajeManager.h"
#include "ui/MusicWindow.h"

namespace game {

OptionWindow::OptionWindow() {
  // OnSoundChange and OnMusicChange are not exposed by name: the music window on the same object
  // answers those, and a second answer would flip the switch twice.
  Expose("OnCloseButtonPressed", [this] { OnCloseButtonPressed(); });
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
}

void OptionWindow::Init(std::shared_ptr<OptionRepository> repository) {
  // A music window set in the authored fields takes precedence; the one on the same object is the
  // fallback.
  if (!musicWindow) musicWindow = GetComponent<MusicWindow>();
  optionRepository = std::move(repository);
}

void OptionWindow::OnEnable() {
  SetTextField(titleText, LanguajeManager::Text("option.panel.title"));
  SetTextField(statsText, LanguajeManager::Text("option.panel.stats"));
  SetTextField(shareText, LanguajeManager::Text("option.panel.more"));
  SetTextField(moreAppsText, LanguajeManager::Text("option.panel.more.apps"));
  SetTextField(rateText, LanguajeManager::Text("option.panel.rate"));
  SetTextField(logoutText, LanguajeManager::Text("option.panel.logout"));
  // The version caption comes last and its exceptions are caught, so a failure there leaves the
  // translated captions in place and does not escape from OnEnable.
  try {
    SetTextField(gameVersionText, GetGameCurrentVersion());
  } catch (const std::exception& error) {
    platform::Log::Exception(std::string("OptionWindow: the version caption could not be built: ") + error.what());
  }
}

std::string OptionWindow::GetGameCurrentVersion() {
  // A product named "Game" at version "1.0" reads "Game - v1.0".
  return platform::Application::productName() + " - v" + platform::Application::version();
}

void OptionWindow::OnCloseButtonPressed() {
  // Without a repository or a sound manager the save is skipped, and the window is hidden all the
  // same.
  if (optionRepository) {
    if (SoundManager* sound = SoundManager::Instance()) {
      optionRepository->Save(sound->CurrentOptions());
    } else {
      platform::Log::Warning("OptionWindow on " + name() + ": no sound manager; the audio options were not stored");
    }
  }
  HideWindow();
}

// Direct calls are passed to the music window, which owns the toggle; without one, nothing
// happens.
void OptionWindow::OnSoundChange() {
  if (musicWindow) musicWindow->OnSoundChange();
}

void OptionWindow::OnMusicChange() {
  if (musicWindow) musicWindow->OnMusicChange();
}

}  // namespace game
