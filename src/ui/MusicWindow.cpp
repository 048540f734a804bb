/*
 * Connects two toggles to the sound manager in both directions. UpdateWindow copies the manager's
 * state into the toggles without notifying, and the two change handlers copy a toggle's state back
 * into the manager. The handlers are exposed by name and also called directly by the options
 * window.
 */
#include "ui/MusicWindow.h"

#include "platform/Log.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/SoundManager.h"
#include "ui/LanguajeManager.h"

namespace game {
namespace {

// A null toggle is skipped, so a window may carry just one of the switches.
void ShowState(platform::Toggle* toggle, bool on) {
  // Showing the state is not a change of it: the switch must not echo back to the manager.
  if (toggle) toggle->SetIsOnWithoutNotify(on);
}

}  // namespace

MusicWindow::MusicWindow() {
  Expose("OnSoundChange", [this] { OnSoundChange(); });
  Expose("OnMusicChange", [this] { OnMusicChange(); });
  Expose("UpdateWindow", [this] { UpdateWindow(); });
}

void MusicWindow::Deserialize(platform::FieldReader& fields) {
  GameWindow::Deserialize(fields);
  fields.ReadComponent("soundToggle", soundToggle);
  fields.ReadComponent("musicToggle", musicToggle);
  fields.ReadComponent("soundText", soundText);
  fields.ReadComponent("musicText", musicText);
}

void MusicWindow::OnEnable() { UpdateWindow(); }

// Also exposed by name, so the toggles and captions can be brought up to date without closing and
// reopening the window.
void MusicWindow::UpdateWindow() {
  if (SoundManager* sound = SoundManager::Instance()) {
    ShowState(soundToggle, sound->SoundActive());
    ShowState(musicToggle, sound->MusicActive());
  } else {
    platform::Log::Error("MusicWindow on " + name() +
                         ": no sound manager to read the audio switches from; both show on");
    ShowState(soundToggle, true);
    ShowState(musicToggle, true);
  }
  SetTextField(soundText, LanguajeManager::Text("option.panel.sound"));
  SetTextField(musicText, LanguajeManager::Text("option.panel.music"));
}

// Takes the new state from the toggle itself, not from an argument, so isOn must already hold the
// flipped value when this is called. Without a manager the toggle keeps its new look.
void MusicWindow::OnSoundChange() {
  if (!soundToggle) return;
  SoundManager* sound = SoundManager::Instance();
  if (!sound) {
    platform::Log::Error("MusicWindow on " + name() + ": no sound manager; the sound switch changes nothing");
    return;
  }
  sound->SetSoundActive(soundToggle->isOn);
}

void MusicWindow::OnMusicChange() {
  if (!musicToggle) return;
  SoundManager* sound = SoundManager::Instance();
  if (!sound) {
    platform::Log::Error("MusicWindow on " + name() + ": no sound manager; the music switch changes nothing");
    return;
  }
  sound->SetMusicActive(musicToggle->isOn);
}

}  // namespace game
