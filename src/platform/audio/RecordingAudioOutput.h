#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace platform {

// The null backend: no device, a list of what was played and stopped. Voices still run out in
// real time, so a source's isPlaying() ends when its clip would have.
class RecordingAudioOutput : public AudioOutput {
 public:
  // A long headless run plays sounds for hours; only the latest are kept.
  static constexpr std::size_t kMaxEvents = 10000;

  std::string name() const override { return "recording"; }
  void Update(AudioMixer& mixer, float realSeconds) override;
  void OnEvent(const AudioEvent& event) override;
  void Reset() override;

  // Mixing really sums the voices (as a device would) and checks each sample, instead of only
  // letting their time pass. Off by default: a long headless run need not pay for the sums.
  void SetMixing(bool mixing) { mixing_ = mixing; }
  // Samples of the mix at full scale (|s| >= 1) and the largest magnitude, while mixing.
  long clippedSamples() const { return clippedSamples_; }
  long mixedSamples() const { return mixedSamples_; }
  float peak() const { return peak_; }
  // The largest change from one sample of the mix to the next: a cut voice shows as a step far
  // above what its sound makes on its own.
  float largestStep() const { return largestStep_; }
  // Starts the peak and the largest step over, to measure a stretch of the mix on its own.
  void ResetLevels() { peak_ = largestStep_ = 0.0f; }

  const std::deque<AudioEvent>& events() const { return events_; }
  std::vector<AudioEvent> plays() const;
  // How many times a clip of that name was started.
  int PlayCount(const std::string& clip) const;
  void Clear() { events_.clear(); }

 private:
  void MixAndMeasure(AudioMixer& mixer, int frames);

  std::deque<AudioEvent> events_;
  double pendingSamples_ = 0.0;
  bool mixing_ = false;
  std::vector<float> buffer_;
  long clippedSamples_ = 0;
  long mixedSamples_ = 0;
  float peak_ = 0.0f;
  float largestStep_ = 0.0f;
  float lastSample_ = 0.0f;
};

}  // namespace platform
