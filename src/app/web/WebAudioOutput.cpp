#include "app/web/WebAudioOutput.h"

#include <cmath>

#include "platform/audio/AudioMixer.h"

extern "C" {
// In library_rumblerow.js: samples the page lacks for `lead` seconds, or -1 while sound is off.
int rr_audio_wanted(float lead, int sampleRate);
void rr_audio_push(const float* samples, int count, int sampleRate);
}

namespace app {

void WebAudioOutput::Update(platform::AudioMixer& mixer, float realSeconds) {
  constexpr int kRate = platform::AudioMixer::kSampleRate;
  const int wanted = rr_audio_wanted(kLeadSeconds, kRate);
  if (wanted < 0) {
    mixer.Advance(static_cast<int>(std::lround(realSeconds * kRate)));
    return;
  }
  if (wanted < static_cast<int>(kChunkSeconds * kRate)) return;
  buffer_.resize(static_cast<std::size_t>(wanted));
  mixer.Mix(buffer_.data(), wanted);
  rr_audio_push(buffer_.data(), wanted, kRate);
}

}  // namespace app
