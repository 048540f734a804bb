/*
 * Ties a component to one source in the shared mixer, registered on construction and removed on
 * destruction. Sounds start as voices under that source, and each start or effective stop is then
 * announced as an AudioEvent through Audio::Notify. Only the voice of the component's own clip is
 * remembered, in mainVoice_, so restarting and loop changes reach that voice and leave one-shots
 * alone.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/resources/FieldReader.h"

namespace platform {

AudioSource::AudioSource() { source_ = Audio::mixer().AddSource(volume_); }

AudioSource::~AudioSource() { Audio::mixer().RemoveSource(source_); }

void AudioSource::Deserialize(FieldReader& fields) {
  std::shared_ptr<AudioClip> loaded;
  fields.ReadAsset("clip", loaded);
  if (fields.Has("clip") && !loaded) {
    std::string path;
    fields.Read("clip", path);
    // A blank path passes quietly; only a path that was given but did not load is worth a warning.
    if (!path.empty())
      Log::Warning("content: " + fields.file() + ": at " + fields.pointer() + "/clip: no audio clip \"" + path + "\"");
  }
  clip_ = loaded;
  float volume = volume_;
  fields.Read("volume", volume, Range::Between(0.0, 1.0));
  // Goes through SetVolume rather than writing the field, so the mixer's source gets the clamped
  // value too.
  SetVolume(volume);
  fields.Read("loop", loop_);
  fields.Read("playOnAwake", playOnAwake);
}

void AudioSource::Awake() { scene().System<AudioSystem>(); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  Audio::mixer().SetSourceVolume(EnsureSource(), volume_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  Audio::mixer().SetLoop(mainVoice_, loop);
}

AudioMixer::SourceId AudioSource::EnsureSource() {
  // A process reset forgets every source; one that outlived it registers again.
  AudioMixer& mixer = Audio::mixer();
  if (!mixer.HasSource(source_)) source_ = mixer.AddSource(volume_);
  return source_;
}

// The clip is tested first because the second warning reads the clip's name.
bool AudioSource::CanPlay(const char* what, const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) {
    Log::Warning(std::string("AudioSource on ") + name() + ": " + what + " without a clip");
    return false;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning(std::string("AudioSource on ") + name() + ": cannot play \"" + clip->name() + "\" while disabled");
    return false;
  }
  return true;
}

void AudioSource::Play() {
  if (!CanPlay("Play", clip_)) return;
  AudioMixer& mixer = Audio::mixer();
  // Ends only the previous play of the own clip, so a restart does not overlap itself.
  mixer.Stop(mainVoice_);
  mainVoice_ = mixer.Start(EnsureSource(), clip_, 1.0f, loop_);
  Report(false, *clip_, 1.0f, loop_);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!CanPlay("PlayOneShot", clip)) return;
  // The voice id is dropped, so a one-shot can later be silenced only through the whole source.
  Audio::mixer().Start(EnsureSource(), clip, volumeScale, false);
  Report(true, *clip, std::max(volumeScale, 0.0f), false);
}

void AudioSource::Stop() {
  AudioMixer& mixer = Audio::mixer();
  // A source that is already silent sends no Stop event, for example when an idle one is disabled.
  if (!mixer.IsSourcePlaying(source_)) return;
  mixer.StopSource(source_);
  mainVoice_ = 0;
  AudioEvent event;
  event.kind = AudioEvent::Kind::Stop;
  event.object = name();
  event.volume = volume_;
  event.time = Time::time();
  event.frame = Time::frameCount();
  Audio::Notify(event);
}

bool AudioSource::isPlaying() const { return Audio::mixer().IsSourcePlaying(source_); }

void AudioSource::Report(bool oneShot, const AudioClip& clip, float volumeScale, bool loop) const {
  AudioEvent event;
  event.kind = AudioEvent::Kind::Play;
  event.clip = clip.name();
  event.object = name();
  event.volumeScale = volumeScale;
  // Scale 0.5 on a source at volume 0.8 is reported as 0.4.
  event.volume = volumeScale * volume_;
  event.loop = loop;
  event.oneShot = oneShot;
  event.time = Time::time();
  event.frame = Time::frameCount();
  Audio::Notify(event);
}

}  // namespace platform
