#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class AudioClip;

// The mixing core: the voices that are sounding and the sum of them. A voice is one play of a
// clip by one source; its gain is the play's own volume scale times its source's volume, read
// while mixing, so changing a source's volume affects what it is already playing. Gain changes
// glide over a few milliseconds, so a volume step never clicks.
class AudioMixer {
 public:
  using SourceId = std::uint32_t;
  using VoiceId = std::uint32_t;

  static constexpr int kSampleRate = 44100;
  // Beyond this many voices the oldest one-shot makes room; a brawl can fire sounds every frame.
  static constexpr std::size_t kMaxVoices = 48;
  // Stopped voices fade out over this many samples instead of clicking.
  static constexpr int kStopFadeSamples = 220;
  // A voice's gain moves at most full scale over this many samples (10 ms).
  static constexpr int kGainGlideSamples = 441;
  // The sum is scaled down to leave room for several hits at once; what still passes the ceiling
  // turns the whole mix down at once and lets it back up over the release, so a loud moment ducks
  // instead of distorting.
  static constexpr float kHeadroom = 0.7f;
  static constexpr float kLimiterCeiling = 0.97f;
  static constexpr float kLimiterReleaseSeconds = 0.15f;

  struct VoiceInfo {
    VoiceId id = 0;
    SourceId source = 0;
    std::string clip;
    float volumeScale = 1.0f;
    float gain = 1.0f;  // volumeScale × source volume × master volume
    bool loop = false;
    double position = 0.0;  // seconds into the clip
  };

  // A volume slider's position (0..1) as a gain: loudness is heard on a log scale, so a linear
  // slider did all its work in its lowest quarter. The cube spans about 60 dB and reaches silence.
  static float PerceptualGain(float slider);

  SourceId AddSource(float volume = 1.0f);
  // Stops the source's voices and forgets it; they fade out at the volume they had.
  void RemoveSource(SourceId source);
  bool HasSource(SourceId source) const { return sourceVolumes_.contains(source); }
  void SetSourceVolume(SourceId source, float volume);
  float SourceVolume(SourceId source) const;

  // Starts a voice; 0 when the clip is empty or the source unknown.
  VoiceId Start(SourceId source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool loop);
  void Stop(VoiceId voice);
  void StopSource(SourceId source);
  void StopAll();
  void SetLoop(VoiceId voice, bool loop);
  // Stopped voices no longer count, even while they fade.
  bool IsPlaying(VoiceId voice) const;
  bool IsSourcePlaying(SourceId source) const;

  // Writes `frames` samples of the sum of all voices (with headroom, limited to the ceiling) to
  // `out` and moves every voice on.
  void Mix(float* out, int frames);
  // Lets `frames` samples of time pass without producing sound (no device).
  void Advance(int frames);

  std::vector<VoiceInfo> Voices() const;
  std::size_t voiceCount() const;

  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }
  // Silences the whole mix (gliding down, not cut) while time still passes for the voices: the
  // window is minimised or hidden.
  void SetMuted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }
  // No voices, no sources' volumes kept, master volume back to 1.
  void Clear();

 private:
  struct Voice {
    VoiceId id;
    SourceId source;
    std::shared_ptr<const AudioClip> clip;
    std::size_t position = 0;
    float volumeScale = 1.0f;
    bool loop = false;
    int fadeLeft = -1;               // -1: sounding; otherwise samples left of the stop fade
    float heldSourceVolume = -1.0f;  // its source's volume when the source was removed; -1 while it lives
    float appliedGain = -1.0f;       // the gain the last sample went out with; -1 before the first
  };
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  float GainOf(const Voice& voice) const;
  void Run(float* out, int frames);
  void MixVoice(Voice& voice, float* out, int frames);
  void Limit(float* out, int frames);
  void MakeRoom();

  std::vector<Voice> voices_;
  std::unordered_map<SourceId, float> sourceVolumes_;
  SourceId nextSource_ = 1;
  VoiceId nextVoice_ = 1;
  float masterVolume_ = 1.0f;
  float limiterGain_ = 1.0f;
  bool muted_ = false;
};

}  // namespace platform
