/*
 * Passes sound requests to the registered player through a weak reference, dropping those with an
 * empty name or no living player.
 */
#include "services/GlobalAudioPlayer.h"

#include "services/AudioPlayer.h"

namespace game {

void GlobalAudioPlayer::PlaySFX(const std::string& sfxName) {
  AudioPlayer* player = audioPlayer.get();
  if (!player || sfxName.empty()) return;
  player->PlaySFX(sfxName);
}

void GlobalAudioPlayer::ResetStatics() { audioPlayer = nullptr; }

void GlobalAudioPlayer::PlaySFXAtPosition(const std::string& sfxName, const platform::Vector3& /*position*/) {
  PlaySFX(sfxName);
}

}  // namespace game
