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

  const std::deque<AudioEvent>& events() const { return events_; }
  std::vector<AudioEvent> plays() const;
  // How many times a clip of that name was started.
  int PlayCount(const std::string& clip) const;
  void Clear() { events_.clear(); }

 private:
  std::deque<AudioEvent> events_;
  double pendingSamples_ = 0.0;
};

}  // namespace platform
