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
// "sfxVolume" (master factors, replaced by the GameSettings volumes in Init), "pausedMusicScale"
// (the music's level while the game's clock stands still, the pause screen).
//
// The volume has one home: the player's own, in PlayerPreferences (settings.json), which the
// options' sliders write; musicVolume and sfxVolume are only its default, for a player who never
// moved a slider. What plays is that volume while its stored switch (SoundManager) is on, heard
// through the mixer's perceptual curve.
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
  // The player's volume (their preference, else the authored default): what the sliders show.
  float ChosenMusicVolume() const;
  float ChosenSfxVolume() const;
  // What plays: the chosen volume while its stored switch is on, else 0.
  float EffectiveMusicVolume() const;
  float EffectiveSfxVolume() const;
  // The player moved a volume slider: the theme that plays follows at once, effects at their next play.
  void FollowVolumePreferences() { ApplyMusicVolume(); }

 private:
  bool SoundActive() const;
  bool MusicActive() const;
  // The theme's item volume × the effective music volume's gain × the pause duck.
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
