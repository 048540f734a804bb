/*
 * Shows the player's settings in sliders and toggles and writes each change straight into the
 * shared PlayerPreferences object. OnEnable fills the controls first and subscribes to them
 * afterwards; OnDisable drops the subscriptions again. Volume changes are also passed to the
 * running audio player, if there is one, while shake, rumble, vsync and fullscreen are only set in
 * the preferences for others to read. A language change goes through the language manager instead.
 * Nothing is written to storage until the close button calls Save.
 */
#include "ui/PreferencesWindow.h"

#include <algorithm>
#include <string>

#include "platform/resources/FieldReader.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progress/GameSettings.h"
#include "progress/PlayerPreferences.h"
#include "services/AudioPlayer.h"
#include "services/GlobalAudioPlayer.h"
#include "ui/LanguajeManager.h"

namespace game {
namespace {

// What a slider starts at: what the level plays at, the player's own volume where they set one.
float CurrentVolume(bool music) {
  // The sources are tried in order: the running player, the player's stored choice, the authored
  // settings, then full volume. With no audio player, no stored choice and an authored music
  // volume of 0.7, the slider starts at 0.7; without the authored settings too, it starts at 1.
  if (const AudioPlayer* player = GlobalAudioPlayer::audioPlayer.get()) {
    return music ? player->ChosenMusicVolume() : player->ChosenSfxVolume();
  }
  const auto& chosen = music ? PlayerPreferences::Current().musicVolume : PlayerPreferences::Current().sfxVolume;
  // The test is whether a choice exists, not whether it is above zero: a stored volume of 0 is
  // returned as silence and does not fall through to the authored one.
  if (chosen) return *chosen;
  if (auto authored = platform::Resources::Load<GameSettings>(GameSettings::ResourcePath)) {
    return music ? authored->MusicVolume : authored->SFXVolume;
  }
  return 1.0f;
}

}  // namespace

PreferencesWindow::PreferencesWindow() {
  Expose("OnCloseButtonPressed", [this] { OnCloseButtonPressed(); });
  Expose("NextLanguage", [this] { NextLanguage(); });
}

void PreferencesWindow::Deserialize(platform::FieldReader& fields) {
  GameWindow::Deserialize(fields);
  fields.ReadComponent("titleText", titleText);
  fields.ReadComponent("musicText", musicText);
  fields.ReadComponent("sfxText", sfxText);
  fields.ReadComponent("languageText", languageText);
  fields.ReadComponent("languageValueText", languageValueText);
  fields.ReadComponent("shakeText", shakeText);
  fields.ReadComponent("rumbleText", rumbleText);
  fields.ReadComponent("vsyncText", vsyncText);
  fields.ReadComponent("fullscreenText", fullscreenText);
  fields.ReadComponent("controlsText", controlsText);
  fields.ReadComponent("musicSlider", musicSlider);
  fields.ReadComponent("sfxSlider", sfxSlider);
  fields.ReadComponent("shakeToggle", shakeToggle);
  fields.ReadComponent("rumbleToggle", rumbleToggle);
  fields.ReadComponent("vsyncToggle", vsyncToggle);
  fields.ReadComponent("fullscreenToggle", fullscreenToggle);
}

void PreferencesWindow::OnEnable() {
  // Values are shown before listening begins, so filling in the controls cannot be taken for the
  // player's input.
  UpdateTexts();
  ShowValues();
  Listen();
}

// The list holds the subscriptions for the time the window is enabled; the next OnEnable makes new
// ones.
void PreferencesWindow::OnDisable() { listening_.clear(); }

// The name of the current language is left to ShowValues, because it depends on the language
// manager's state and not on a fixed text key.
void PreferencesWindow::UpdateTexts() {
  SetTextField(titleText, LanguajeManager::Text("settings.title"));
  SetTextField(musicText, LanguajeManager::Text("settings.music.volume"));
  SetTextField(sfxText, LanguajeManager::Text("settings.sfx.volume"));
  SetTextField(languageText, LanguajeManager::Text("settings.language"));
  SetTextField(shakeText, LanguajeManager::Text("settings.shake"));
  SetTextField(rumbleText, LanguajeManager::Text("settings.rumble"));
  SetTextField(vsyncText, LanguajeManager::Text("settings.vsync"));
  SetTextField(fullscreenText, LanguajeManager::Text("settings.fullscreen"));
  SetTextField(controlsText, LanguajeManager::Text("settings.controls"));
}

// Showing a value is not a change of it: nothing is sent back.
void PreferencesWindow::ShowValues() {
  const auto& settings = PlayerPreferences::Current();
  if (musicSlider) musicSlider->SetValueWithoutNotify(CurrentVolume(true));
  if (sfxSlider) sfxSlider->SetValueWithoutNotify(CurrentVolume(false));
  if (shakeToggle) shakeToggle->SetIsOnWithoutNotify(settings.screenShake);
  if (rumbleToggle) rumbleToggle->SetIsOnWithoutNotify(settings.rumble);
  if (vsyncToggle) vsyncToggle->SetIsOnWithoutNotify(settings.vsync);
  if (fullscreenToggle) fullscreenToggle->SetIsOnWithoutNotify(settings.fullscreen);
  const LanguajeManager* manager = LanguajeManager::Instance();
  // Without a manager, English is shown as the current language.
  const std::string language = manager ? manager->languaje : LanguajeManager::kEnglish;
  SetTextField(languageValueText, LanguajeManager::Text("settings.language." + language));
}

void PreferencesWindow::Listen() {
  // Old subscriptions go first, so that calling this twice does not leave a control with two
  // listeners.
  listening_.clear();
  // The lambdas below capture the object this reference names, not the local itself, so they stay
  // valid after the method returns. They rely on Current() referring to one lasting object: if it
  // were ever replaced, they would write to the old one.
  auto& settings = PlayerPreferences::Current();
  if (musicSlider) listening_.push_back(musicSlider->AddListener([this](float v) { SetMusicVolume(v); }));
  if (sfxSlider) listening_.push_back(sfxSlider->AddListener([this](float v) { SetSfxVolume(v); }));
  if (shakeToggle) listening_.push_back(shakeToggle->AddListener([&settings](bool on) { settings.screenShake = on; }));
  if (rumbleToggle) listening_.push_back(rumbleToggle->AddListener([&settings](bool on) { settings.rumble = on; }));
  // The window follows vsync and fullscreen from the settings at its next frame.
  if (vsyncToggle) listening_.push_back(vsyncToggle->AddListener([&settings](bool on) { settings.vsync = on; }));
  if (fullscreenToggle) {
    listening_.push_back(fullscreenToggle->AddListener([&settings](bool on) { settings.fullscreen = on; }));
  }
}

void PreferencesWindow::SetMusicVolume(float volume) {
  // The value is limited to 0 to 1, so 1.3 is kept as 1 and -0.2 as 0. The preference must be
  // written before the audio player is told to follow, because the call carries no volume. Without
  // an audio player the choice is still kept for later.
  PlayerPreferences::Current().musicVolume = std::clamp(volume, 0.0f, 1.0f);
  if (AudioPlayer* player = GlobalAudioPlayer::audioPlayer.get()) player->FollowVolumePreferences();
}

// Works like SetMusicVolume, on the effects volume.
void PreferencesWindow::SetSfxVolume(float volume) {
  PlayerPreferences::Current().sfxVolume = std::clamp(volume, 0.0f, 1.0f);
  if (AudioPlayer* player = GlobalAudioPlayer::audioPlayer.get()) player->FollowVolumePreferences();
}

void PreferencesWindow::NextLanguage() {
  LanguajeManager* manager = LanguajeManager::Instance();
  if (!manager) return;
  manager->CreateSupportedLanguajesList();
  const auto& list = manager->supportedLanguajes;
  auto it = std::find(list.begin(), list.end(), manager->languaje);
  // Steps to the following entry and wraps around: in a list of three, the third leads back to the
  // first. A current language that is not in the list also leads to the first. The name is copied,
  // so it stays valid whatever the switch does to the list.
  const std::string next = (it == list.end() || std::next(it) == list.end()) ? list.front() : *std::next(it);
  manager->SwitchLanguaje(next);  // this window translates itself again with everything else
}

void PreferencesWindow::OnCloseButtonPressed() {
  // Writes all the changes made since the window opened at once; dragging a slider causes no
  // writes of its own.
  PlayerPreferences::Save();
  HideWindow();
}

}  // namespace game
