/*
 * Keeps a list of sounding voices and a table of source volumes, and sums the voices into a
 * buffer. Start appends a voice; the Stop methods only begin a fade, and Run drops the voice once
 * it has faded or played out. Mix and Advance share Run, so voices move on equally with or without
 * a buffer, but only Mix applies the limiter. Gains are worked out anew in each Run, which is how
 * volume changes reach voices already playing.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace platform {

// The middle of the slider gives 0.125, about -18 dB, and 0.1 gives 0.001, which is -60 dB.
float AudioMixer::PerceptualGain(float slider) {
  const float x = std::clamp(slider, 0.0f, 1.0f);
  return x * x * x;
}

AudioMixer::SourceId AudioMixer::AddSource(float volume) {
  const SourceId id = nextSource_++;
  sourceVolumes_[id] = std::clamp(volume, 0.0f, 1.0f);
  return id;
}

// The volume is copied into the voices before the entry is erased, because SourceVolume gives 0
// for an unknown source and the fade would then glide down to that instead.
void AudioMixer::RemoveSource(SourceId source) {
  auto it = sourceVolumes_.find(source);
  if (it == sourceVolumes_.end()) return;
  for (Voice& v : voices_) {
    if (v.source == source) v.heldSourceVolume = it->second;
  }
  StopSource(source);
  sourceVolumes_.erase(it);
}

void AudioMixer::SetSourceVolume(SourceId source, float volume) {
  if (auto it = sourceVolumes_.find(source); it != sourceVolumes_.end()) it->second = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::SourceVolume(SourceId source) const {
  auto it = sourceVolumes_.find(source);
  return it == sourceVolumes_.end() ? 0.0f : it->second;
}

AudioMixer::VoiceId AudioMixer::Start(SourceId source, std::shared_ptr<const AudioClip> clip, float volumeScale,
                                      bool loop) {
  if (!clip || !sourceVolumes_.contains(source)) return 0;
  // A clip is synthesised at its first start, here, not halfway into a mix.
  if (clip->samples().empty()) return 0;
  MakeRoom();
  Voice voice{nextVoice_++, source, std::move(clip)};
  voice.volumeScale = std::max(volumeScale, 0.0f);
  voice.loop = loop;
  voices_.push_back(std::move(voice));
  return voices_.back().id;
}

void AudioMixer::MakeRoom() {
  // Fading voices go first, then the oldest one-shot; a looped theme is never cut for an effect.
  if (voices_.size() < kMaxVoices) return;
  // Voices are appended in start order, so the first match is the oldest. Only when all the voices
  // are loops that are not fading does the oldest loop go. The victim is cut without a fade.
  auto victim = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.fadeLeft >= 0; });
  if (victim == voices_.end())
    victim = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
  if (victim == voices_.end()) victim = voices_.begin();
  voices_.erase(victim);
}

// A voice already fading is left alone; setting the count again would jump it back to full level.
// The fade of 220 samples lasts about 5 ms.
void AudioMixer::Stop(VoiceId voice) {
  if (Voice* v = Find(voice); v && v->fadeLeft < 0) v->fadeLeft = kStopFadeSamples;
}

void AudioMixer::StopSource(SourceId source) {
  for (Voice& v : voices_) {
    if (v.source == source && v.fadeLeft < 0) v.fadeLeft = kStopFadeSamples;
  }
}

void AudioMixer::StopAll() {
  for (Voice& v : voices_) {
    if (v.fadeLeft < 0) v.fadeLeft = kStopFadeSamples;
  }
}

// Turning the loop off lets the voice play to the end of its current pass, after which Run removes
// it.
void AudioMixer::SetLoop(VoiceId voice, bool loop) {
  if (Voice* v = Find(voice)) v->loop = loop;
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->fadeLeft < 0;
}

bool AudioMixer::IsSourcePlaying(SourceId source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [source](const Voice& v) { return v.source == source && v.fadeLeft < 0; });
}

void AudioMixer::Mix(float* out, int frames) {
  std::fill(out, out + std::max(frames, 0), 0.0f);
  Run(out, frames);
  Limit(out, frames);
}

// With a sum of 2.0 the headroom makes it 1.4, so the gain drops to 0.97 / 1.4, about 0.69, and
// the sample leaves at 0.97. Each later sample closes about 1/6615 of the gap back to 1. The gain
// is kept between calls, so buffer borders do not show.
void AudioMixer::Limit(float* out, int frames) {
  static const float release = 1.0f - std::exp(-1.0f / (kLimiterReleaseSeconds * kSampleRate));
  for (int i = 0; i < frames; ++i) {
    const float sample = out[i] * kHeadroom;
    const float magnitude = std::fabs(sample);
    limiterGain_ += (1.0f - limiterGain_) * release;
    // Instant attack: no sample ever leaves above the ceiling.
    if (magnitude * limiterGain_ > kLimiterCeiling) limiterGain_ = kLimiterCeiling / magnitude;
    out[i] = sample * limiterGain_;
  }
}

void AudioMixer::Advance(int frames) { Run(nullptr, frames); }

// A held volume of 0 is valid, hence the test against -1 by sign. The master volume stays live
// even for a removed source.
float AudioMixer::GainOf(const Voice& voice) const {
  const float source = voice.heldSourceVolume >= 0.0f ? voice.heldSourceVolume : SourceVolume(voice.source);
  return voice.volumeScale * source * masterVolume_;
}

void AudioMixer::Run(float* out, int frames) {
  if (frames <= 0) return;
  for (Voice& v : voices_) MixVoice(v, out, frames);
  // Removal waits until every voice has been mixed, so the loop above never runs over a changing
  // list.
  std::erase_if(voices_,
                [](const Voice& v) { return v.fadeLeft == 0 || (!v.loop && v.position >= v.clip->sampleCount()); });
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames) {
  const auto& samples = v.clip->samples();
  const std::size_t size = samples.size();
  const float target = muted_ ? 0.0f : GainOf(v);
  // A new voice starts at its gain: its clip's own attack is the start it was made with.
  if (v.appliedGain < 0.0f) v.appliedGain = target;
  constexpr float kGlideStep = 1.0f / kGainGlideSamples;
  int done = 0;
  while (done < frames && v.fadeLeft != 0) {
    // Start refuses empty clips, and this loop depends on it: a looped voice of size 0 would wrap
    // here forever without advancing `done`.
    if (v.position >= size) {
      if (!v.loop) break;
      v.position = 0;
    }
    // Run to the end of the clip, the end of the request or the end of the fade.
    int run = static_cast<int>(std::min<std::size_t>(size - v.position, static_cast<std::size_t>(frames - done)));
    if (v.fadeLeft > 0) run = std::min(run, v.fadeLeft);
    if (out) {
      for (int i = 0; i < run; ++i) {
        v.appliedGain += std::clamp(target - v.appliedGain, -kGlideStep, kGlideStep);
        float g = v.appliedGain;
        // The factor falls from 1 to 1/220. `fadeLeft` drops only after the run, so the next run
        // or call carries on from the same slope.
        if (v.fadeLeft > 0) g *= static_cast<float>(v.fadeLeft - i) / kStopFadeSamples;
        out[done + i] += samples[v.position + i] * g;
      }
    } else {
      // Without a buffer the glide is taken in one step, as far as `run` single steps would go:
      // 100 samples allow a move of at most 100/441, about 0.23.
      const float most = kGlideStep * static_cast<float>(run);
      v.appliedGain += std::clamp(target - v.appliedGain, -most, most);
    }
    if (v.fadeLeft > 0) v.fadeLeft -= run;
    v.position += run;
    done += run;
  }
}

// The gain reported is the one the voice is heading for; muting and an unfinished glide do not
// show in it.
std::vector<AudioMixer::VoiceInfo> AudioMixer::Voices() const {
  std::vector<VoiceInfo> out;
  for (const Voice& v : voices_) {
    if (v.fadeLeft >= 0) continue;
    out.push_back({v.id, v.source, v.clip->name(), v.volumeScale, GainOf(v), v.loop,
                   static_cast<double>(v.position) / kSampleRate});
  }
  return out;
}

std::size_t AudioMixer::voiceCount() const {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.fadeLeft < 0; }));
}

void AudioMixer::SetMasterVolume(float volume) { masterVolume_ = std::clamp(volume, 0.0f, 1.0f); }

// Voices are cut at once, with no fade. The id counters are not reset, so an id handed out earlier
// does not come to mean a new voice or source.
void AudioMixer::Clear() {
  voices_.clear();
  sourceVolumes_.clear();
  masterVolume_ = 1.0f;
  limiterGain_ = 1.0f;
  muted_ = false;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  return it == voices_.end() ? nullptr : &*it;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const {
  auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  return it == voices_.end() ? nullptr : &*it;
}

}  // namespace platform
