#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Synthesizer.h"
#include "platform/resources/Asset.h"

namespace platform {

// A sound as mono PCM at 44.1 kHz. Content never ships recordings: a clip is a small JSON
// descriptor (type "AudioClip"), checked when the resource loads and synthesised the first time
// its samples are asked for, so a scene does not pay for the long themes it never plays (the
// audio player asks for its short effects up front).
//
//   effect: {"type": "AudioClip", "duration": 0.15, "volume": 0.8,
//            "envelope": {"attack": 0.002, "decay": 0.05, "sustain": 0.3, "release": 0.08},
//            "tones": [{"waveform": "noise", "frequency": 2000, "frequencyEnd": 200}]}
//            (a single tone may be written inline: "waveform", "frequency", "frequencyEnd", ...)
//   theme:  {"type": "AudioClip", "tempo": 120,
//            "tracks": [{"waveform": "square", "volume": 0.3, "notes": ["C3:1", "-:0.5", "G2:0.5"]}]}
//            a note is "<pitch>:<beats>[:<volume>]", pitch "-" is a rest.
class AudioClip : public Asset {
 public:
  static constexpr int kSampleRate = Synthesizer::kSampleRate;

  AudioClip() = default;
  // A clip made in code (tests, generated sounds).
  AudioClip(std::string name, std::vector<float> samples);
  static std::shared_ptr<AudioClip> FromDescriptor(std::string name, const ClipDescriptor& descriptor);

  void Deserialize(FieldReader& fields) override;

  // The resource path for loaded clips, the given name for clips made in code.
  const std::string& name() const { return name_.empty() ? resourcePath() : name_; }
  const std::vector<float>& samples() const;
  // Whether the samples are made yet (a loaded clip makes them at the first samples()).
  bool synthesised() const { return rendered_; }
  std::size_t sampleCount() const;
  float length() const { return static_cast<float>(sampleCount()) / kSampleRate; }
  int frequency() const { return kSampleRate; }
  int channels() const { return 1; }
  const ClipDescriptor& descriptor() const { return descriptor_; }
  // The samples as signed 16-bit PCM, for outputs that want integers.
  std::vector<std::int16_t> ToInt16() const;

 private:
  std::string name_;
  ClipDescriptor descriptor_;
  // Filled from the descriptor on first use; the game, its mixer and its outputs share one thread.
  mutable std::vector<float> samples_;
  mutable bool rendered_ = true;
};

}  // namespace platform
