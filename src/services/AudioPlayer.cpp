/*
 * Plays named effects and music themes through two audio sources and keeps the music's level in
 * step with the switches, the player's volume and the pause. Init registers the player globally,
 * takes the default volumes and prepares the effect clips. Playing a name walks the whole table
 * for matches. Every change to the music's level goes through ApplyMusicVolume, which multiplies
 * the current theme's volume, the effective volume's gain and the pause scale.
 */
#include "services/AudioPlayer.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Resources.h"
#include "progress/GameSettings.h"
#include "progress/PlayerPreferences.h"
#include "services/GlobalAudioPlayer.h"
#include "services/SoundManager.h"

namespace game {
namespace {

// A missing key leaves the table as it was; a present one replaces it whole, without the entries
// AudioItem::Read rejects.
void ReadTable(platform::FieldReader& fields, const char* key, std::vector<AudioItem>& table) {
  if (!fields.Has(key)) return;
  table.clear();
  fields.ReadEach(key, [&table](platform::FieldReader& entry) {
    if (auto item = AudioItem::Read(entry)) table.push_back(std::move(*item));
  });
}

}  // namespace

void AudioPlayer::Deserialize(platform::FieldReader& fields) {
  ReadTable(fields, "AudioList", AudioList);
  ReadTable(fields, "MainThemesList", MainThemesList);
  fields.ReadComponent("source", authoredSource_);
  fields.ReadComponent("bgmSource", authoredBgmSource_);
  fields.Read("musicVolume", musicVolume);
  fields.Read("sfxVolume", sfxVolume);
  fields.Read("pausedMusicScale", pausedMusicScale);
  // Within 0 to 1 a pause can lower the music but not raise it.
  pausedMusicScale = std::clamp(pausedMusicScale, 0.0f, 1.0f);
}

void AudioPlayer::Awake() {
  // A source that was not authored leaves the reference alone, so one set from elsewhere survives.
  if (authoredSource_) source = authoredSource_;
  if (authoredBgmSource_) bgmSource = authoredBgmSource_;
}

void AudioPlayer::Update() {
  const bool paused = platform::Time::timeScale() <= 0.0f;
  // The volume is set only on the frame where the clock stops or resumes, not on every frame.
  if (paused == ducked_) return;
  ducked_ = paused;
  ApplyMusicVolume();
}

void AudioPlayer::Init() {
  GlobalAudioPlayer::audioPlayer = this;
  if (auto settings = platform::Resources::Load<GameSettings>(GameSettings::ResourcePath)) {
    musicVolume = settings->MusicVolume;
    sfxVolume = settings->SFXVolume;
  }
  // Content slips that would otherwise only show as silence.
  if (!source)
    platform::Log::Warning("AudioPlayer on " + name() + ": no source for sound effects; effects stay silent");
  if (!bgmSource) platform::Log::Warning("AudioPlayer on " + name() + ": no source for music; music stays silent");
  if (!SoundManager::Instance()) {
    platform::Log::Warning("AudioPlayer on " + name() + ": no SoundManager in the scene; sound and music stay on");
  }
  // Effects are short and all made here, so a fight's first punch does not stop to synthesise
  // its sound; the long themes wait for their first play.
  for (const AudioItem& item : AudioList) {
    for (const auto& clip : item.clip) clip->samples();
  }
}

// A stored preference wins even at 0, since value_or tests presence and not size: with a default
// of 0.6, no preference gives 0.6 and a stored 0 gives 0.
float AudioPlayer::ChosenMusicVolume() const { return PlayerPreferences::Current().musicVolume.value_or(musicVolume); }

float AudioPlayer::ChosenSfxVolume() const { return PlayerPreferences::Current().sfxVolume.value_or(sfxVolume); }

float AudioPlayer::EffectiveMusicVolume() const { return MusicActive() ? ChosenMusicVolume() : 0.0f; }

float AudioPlayer::EffectiveSfxVolume() const { return SoundActive() ? ChosenSfxVolume() : 0.0f; }

bool AudioPlayer::SoundActive() const {
  const SoundManager* manager = SoundManager::Instance();
  return !manager || manager->SoundActive();
}

bool AudioPlayer::MusicActive() const {
  const SoundManager* manager = SoundManager::Instance();
  return !manager || manager->MusicActive();
}

void AudioPlayer::PlaySFX(const std::string& name) {
  if (!SoundActive()) return;
  bool found = false;
  // Every item of that name plays, so one name can layer several sounds.
  for (const AudioItem& item : AudioList) {
    if (item.name != name) continue;
    found = true;
    if (item.clip.empty()) {
      WarnNoClips("sfx", name);
      continue;
    }
    platform::AudioSource* sfx = source.get();
    if (!sfx) continue;
    // The clip count is passed as an exclusive upper bound: three clips give index 0, 1 or 2.
    const int index = platform::Random::Range(0, static_cast<int>(item.clip.size()));
    // The source volume applies live to what it plays, so setting it before the play sounds the
    // same as after and lets the play be reported with the volume it is heard at.
    sfx->SetVolume(item.volume * platform::AudioMixer::PerceptualGain(EffectiveSfxVolume()));
    sfx->SetLoop(item.loop);
    sfx->PlayOneShot(item.clip[static_cast<std::size_t>(index)]);
  }
  if (!found) platform::Log::Info("no sfx found with name: " + name);
}

void AudioPlayer::PlayMusic(const std::string& name) {
  // Remembered before the switch is checked, so a theme asked for while music is off can still be
  // started later by PlayCurrentMusic.
  lastThemePlayed = name;
  if (!MusicActive()) return;
  for (const AudioItem& theme : MainThemesList) {
    if (theme.name != name) continue;
    if (theme.clip.empty()) {
      WarnNoClips("theme", name);
      continue;
    }
    platform::AudioSource* bgm = bgmSource.get();
    if (!bgm) continue;
    bgm->SetClip(theme.clip.front());
    bgm->SetLoop(true);
    // ApplyMusicVolume reads themeVolume_, so it is set first, and both come before Play so the
    // theme starts at its own level.
    themeVolume_ = theme.volume;
    ApplyMusicVolume();
    bgm->Play();
  }
}

// lastThemePlayed stays set, which lets PlayCurrentMusic start the theme again.
void AudioPlayer::StopCurrentMusic() {
  platform::AudioSource* bgm = bgmSource.get();
  if (bgm && bgm->isPlaying()) bgm->Stop();
}

void AudioPlayer::PlayCurrentMusic() {
  if (!lastThemePlayed.empty()) PlayMusic(lastThemePlayed);
}

void AudioPlayer::ApplyMusicVolume() {
  platform::AudioSource* bgm = bgmSource.get();
  if (!bgm) return;
  const float duck = ducked_ ? pausedMusicScale : 1.0f;
  // For a theme volume of 0.8 and a gain of 0.5 the source gets 0.4, and 0.12 while paused with a
  // scale of 0.3.
  bgm->SetVolume(themeVolume_ * platform::AudioMixer::PerceptualGain(EffectiveMusicVolume()) * duck);
}

void AudioPlayer::WarnNoClips(const char* table, const std::string& name) {
  // insert reports false for a key already held. The table is part of the key, so an effect and a
  // theme of the same name each get their own warning.
  if (!warnedEmpty_.insert(std::string(table) + "/" + name).second) return;
  platform::Log::Warning(std::string("AudioPlayer on ") + this->name() + ": " + table + " \"" + name +
                         "\" has no clips; skipped");
}

}  // namespace game
