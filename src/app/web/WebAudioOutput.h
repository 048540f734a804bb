#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace app {

// The game's mixer heard through Web Audio: once a frame the page says how many samples it
// lacks to stay a short lead ahead of what is playing, and gets them once that is a chunk's worth
// (every buffer handed to Web Audio costs the page more than mixing it). Until the page's sound is
// allowed to start (the first touch or key) the voices still move on, silently, so a sound
// started before then does not burst out later.
class WebAudioOutput : public platform::AudioOutput {
 public:
  static constexpr float kLeadSeconds = 0.12f;
  // Handed over no smaller than this: what is queued stays above the lead less a chunk, so a
  // frame that stalls for less than that is not heard.
  static constexpr float kChunkSeconds = 0.04f;

  std::string name() const override { return "web audio"; }
  void Update(platform::AudioMixer& mixer, float realSeconds) override;

 private:
  std::vector<float> buffer_;
};

}  // namespace app
