#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "services/AudioItem.h"

namespace platform {
class AudioSource;
}

namespace game {

// The level's sound: named effects on one source, named music themes on another. Playback is
// gated by the switches of the SoundManager on the same object (both on when there is none).
//
// Authored fields: "AudioList" and "MainThemesList" (arrays of audio items), "source" and
// "bgmSource" (paths to objects of the prefab carrying an AudioSource), "musicVolume" and
// "sfxVolume" (master factors, replaced by the GameSettings volumes in Init, and those by the
// player's own volumes where the settings file has them; they are slider positions, heard through
// the mixer's perceptual curve), "pausedMusicScale" (the music's level while the game's clock stands
// still, the pause screen).
class AudioPlayer : public platform::Component {
 public:
  std::vector<AudioItem> AudioList;
  std::vector<AudioItem> MainThemesList;
  platform::WeakRef<platform::AudioSource> source;
  platform::WeakRef<platform::AudioSource> bgmSource;
  float musicVolume = 1.0f;
  float sfxVolume = 1.0f;
  float pausedMusicScale = 0.3f;
  std::string lastThemePlayed;

  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  // Ducks the music while paused and brings it back on resume.
  void Update() override;

  // Becomes the global audio player and takes the master volumes from "GameSettings".
  void Init();
  void PlaySFX(const std::string& name);
  void PlayMusic(const std::string& name);
  void StopCurrentMusic();
  // Restarts the last theme asked for, from its beginning.
  void PlayCurrentMusic();
  // The options' volume sliders: the theme that plays follows at once, effects from their next play.
  void SetMusicVolume(float volume);
  void SetSfxVolume(float volume);

 private:
  bool SoundActive() const;
  bool MusicActive() const;
  // The theme's item volume × the music slider's gain × the pause duck.
  void ApplyMusicVolume();
  // An item without clips is a content slip; say so once per name instead of at every footstep.
  void WarnNoClips(const char* table, const std::string& name);

  std::set<std::string> warnedEmpty_;
  float themeVolume_ = 1.0f;  // the item volume of the theme that plays
  bool ducked_ = false;
  // Where the content's source references land; held as WeakRefs from Awake on.
  platform::AudioSource* authoredSource_ = nullptr;
  platform::AudioSource* authoredBgmSource_ = nullptr;
};

}  // namespace game
