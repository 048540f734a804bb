/*
 * Stands in for a device by turning real time into whole samples and keeping a bounded list of
 * audio events. Each update either lets the mixer advance or, with mixing on, pulls the samples
 * and measures them.
 */
#include "platform/audio/RecordingAudioOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"

namespace platform {

void RecordingAudioOutput::Update(AudioMixer& mixer, float realSeconds) {
  // Keep the fraction so 60 frames of 1/60 s advance exactly one second of samples.
  pendingSamples_ += std::max(realSeconds, 0.0f) * AudioMixer::kSampleRate;
  const double whole = std::floor(pendingSamples_);
  // With 735.5 samples pending, 735 are used now and 0.5 waits for the next update.
  pendingSamples_ -= whole;
  if (mixing_) {
    MixAndMeasure(mixer, static_cast<int>(whole));
  } else {
    mixer.Advance(static_cast<int>(whole));
  }
}

void RecordingAudioOutput::MixAndMeasure(AudioMixer& mixer, int frames) {
  buffer_.resize(static_cast<std::size_t>(std::max(frames, 0)));
  mixer.Mix(buffer_.data(), frames);
  for (float sample : buffer_) {
    const float magnitude = std::fabs(sample);
    if (magnitude >= 1.0f) ++clippedSamples_;
    peak_ = std::max(peak_, magnitude);
    // lastSample_ survives between calls, so a jump across two buffers is measured as well.
    largestStep_ = std::max(largestStep_, std::fabs(sample - lastSample_));
    lastSample_ = sample;
  }
  mixedSamples_ += frames;
}

void RecordingAudioOutput::OnEvent(const AudioEvent& event) {
  // The oldest event makes room, so counts and lists cover only the latest kMaxEvents.
  if (events_.size() >= kMaxEvents) events_.pop_front();
  events_.push_back(event);
}

// The mixing switch is left as it was; only recordings and measurements start over.
void RecordingAudioOutput::Reset() {
  events_.clear();
  pendingSamples_ = 0.0;
  clippedSamples_ = 0;
  mixedSamples_ = 0;
  peak_ = 0.0f;
  largestStep_ = 0.0f;
  lastSample_ = 0.0f;
}

std::vector<AudioEvent> RecordingAudioOutput::plays() const {
  std::vector<AudioEvent> out;
  std::copy_if(events_.begin(), events_.end(), std::back_inserter(out),
               [](const AudioEvent& e) { return e.kind == AudioEvent::Kind::Play; });
  return out;
}

int RecordingAudioOutput::PlayCount(const std::string& clip) const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&clip](const AudioEvent& e) {
    return e.kind == AudioEvent::Kind::Play && e.clip == clip;
  }));
}

}  // namespace platform
