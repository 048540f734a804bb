#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/audio/AudioMixer.h"

namespace platform {

class AudioClip;

// Plays clips into the process mixer. Play() plays the source's own clip (restarting it, looped
// when `loop` is on); PlayOneShot plays any clip once on top of whatever is sounding. The
// source's volume applies live to everything it plays. Disabling or destroying the source
// silences it.
//
// Authored fields: "clip" (resource path of an AudioClip), "volume" (0..1, default 1), "loop",
// "playOnAwake" (play the clip when the source is enabled).
class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  void Deserialize(FieldReader& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  // Also changes the play of the clip that is sounding now (not one-shots).
  void SetLoop(bool loop);
  bool playOnAwake = false;

  void Play();
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  // Silences the clip and every one-shot of this source.
  void Stop();
  // True while anything this source started is still sounding.
  bool isPlaying() const;

 private:
  AudioMixer::SourceId EnsureSource();
  bool CanPlay(const char* what, const std::shared_ptr<const AudioClip>& clip);
  void Report(bool oneShot, const AudioClip& clip, float volumeScale, bool loop) const;

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  AudioMixer::SourceId source_ = 0;
  AudioMixer::VoiceId mainVoice_ = 0;
};

}  // namespace platform
