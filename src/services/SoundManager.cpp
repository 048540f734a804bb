/*
 * Finds the active scene's manager and holds its music and sound switches. Init copies them from
 * the stored options, SetMusicActive also drives the global audio player, and CurrentOptions
 * writes the live values back into the record before returning it.
 */
#include "services/SoundManager.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "progress/OptionRepository.h"
#include "services/AudioPlayer.h"
#include "services/GlobalAudioPlayer.h"

namespace game {

SoundManager* SoundManager::Instance() {
  if (SoundManager* cached = instance_.get(); cached && !cached->gameObject().destroyed()) return cached;
  // Cleared first, so that without an active scene the result is null and not a destroyed manager.
  instance_ = nullptr;
  if (platform::Scene* scene = platform::SceneManager::ActiveScene()) {
    instance_ = scene->FindObjectOfType<SoundManager>();
  }
  return instance_.get();
}

void SoundManager::Init(std::shared_ptr<OptionRepository> optionRepository) {
  if (!optionRepository) {
    platform::Log::Warning("SoundManager on " + name() + ": no option repository; sound and music stay on");
    return;
  }
  currentOptions_ = optionRepository->Load();
  musicActive_ = currentOptions_.IsMusicOn();
  soundActive_ = currentOptions_.IsSoundOn();
}

void SoundManager::SetMusicActive(bool value) {
  // Must be set before the player is called: PlayCurrentMusic goes through PlayMusic, which asks
  // this switch and would stay silent.
  musicActive_ = value;
  AudioPlayer* player = GlobalAudioPlayer::audioPlayer.get();
  if (!player) return;
  if (value) {
    player->PlayCurrentMusic();
  } else {
    player->StopCurrentMusic();
  }
}

const Options& SoundManager::CurrentOptions() {
  UpdateCurrentOptions();
  return currentOptions_;
}

void SoundManager::UpdateCurrentOptions() {
  currentOptions_.music = Options::FromSwitch(musicActive_);
  currentOptions_.sound = Options::FromSwitch(soundActive_);
}

}  // namespace game
