#include "platform/audio/Synthesizer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace platform {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// sin(2π·phase) from a table with linear interpolation: within 3e-7 of std::sin, and a theme
// renders millions of samples at load.
float SineOfPhase(float phase) {
  constexpr int kSize = 4096;
  // The extra last entry gives interpolation a right-hand neighbour at index 4095. Phase 0.25
  // lands on entry 1024 and reads 1.
  static const std::array<float, kSize + 1> table = [] {
    std::array<float, kSize + 1> t{};
    for (int i = 0; i <= kSize; ++i) t[i] = static_cast<float>(std::sin(6.283185307179586 * i / kSize));
    return t;
  }();
  const float at = phase * kSize;
  const int index = std::clamp(static_cast<int>(at), 0, kSize - 1);
  const float frac = at - static_cast<float>(index);
  return table[index] + (table[index + 1] - table[index]) * frac;
}

// Our own small generator: noise must not draw from the game's seeded Random, or loading a
// sound would change the outcome of a seeded run.
class NoiseSource {
 public:
  // Shifts and xors can never leave a zero state, so a zero seed is replaced by a fixed non-zero
  // one.
  explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// One running oscillator: phase, held noise value and the low-pass memory.
class Oscillator {
 public:
  Oscillator(Waveform waveform, float duty, float lowpass, NoiseSource& noise)
      : waveform_(waveform), duty_(std::clamp(duty, 0.01f, 0.99f)), noise_(noise) {
    // Standard one-pole coefficient: a 1000 Hz cut-off gives about 0.13, so the output moves 13%
    // of the way to the input at each sample.
    if (lowpass > 0.0f) lowpassAlpha_ = 1.0f - std::exp(-kTwoPi * lowpass / Synthesizer::kSampleRate);
  }

  float Next(float frequency) {
    const float step = frequency / Synthesizer::kSampleRate;
    float value = 0.0f;
    switch (waveform_) {
      case Waveform::Sine: value = SineOfPhase(phase_); break;
      // Centred: a pulse of any duty averages to 0, so a bass line does not push the mix off
      // the middle (a quarter duty would sit at -0.5).
      case Waveform::Square: value = (phase_ < duty_ ? 1.0f : -1.0f) + 1.0f - 2.0f * duty_; break;
      case Waveform::Saw: value = 2.0f * phase_ - 1.0f; break;
      case Waveform::Triangle: value = phase_ < 0.5f ? 4.0f * phase_ - 1.0f : 3.0f - 4.0f * phase_; break;
      case Waveform::Noise:
        if (step <= 0.0f || step >= 1.0f || phase_ + step >= 1.0f || first_) held_ = noise_.Next();
        value = held_;
        break;
    }
    first_ = false;
    phase_ += step;
    if (phase_ >= 1.0f) phase_ -= std::floor(phase_);
    if (lowpassAlpha_ > 0.0f) {
      filtered_ += lowpassAlpha_ * (value - filtered_);
      value = filtered_;
    }
    return value;
  }

 private:
  Waveform waveform_;
  float duty_;
  NoiseSource& noise_;
  float phase_ = 0.0f;
  float held_ = 0.0f;
  bool first_ = true;
  float lowpassAlpha_ = 0.0f;
  float filtered_ = 0.0f;
};

// The envelope of one sound of a known length, worked out once instead of at every sample.
class EnvelopeShape {
 public:
  EnvelopeShape(const Envelope& envelope, float duration)
      : duration_(duration),
        attack_(std::max(envelope.attack, 0.0f)),
        decay_(envelope.decay),
        sustain_(envelope.sustain),
        release_(std::max(envelope.release, 0.0f)) {
    if (attack_ + release_ > duration_) {
      // Too short for its envelope: squeeze attack and release so the sound still peaks.
      const float k = duration_ / (attack_ + release_);
      attack_ *= k;
      release_ *= k;
    }
    releaseStart_ = duration_ - release_;
    // Needs the squeezed attack and releaseStart_ from above. Fading from the level reached at
    // that moment avoids a jump when the release cuts into the decay.
    releaseLevel_ = BeforeRelease(releaseStart_);
  }

  float LevelAt(float t) const {
    if (t < 0.0f || t >= duration_) return 0.0f;
    // The zero-release case must leave here, before the division below.
    if (release_ <= 0.0f || t < releaseStart_) return BeforeRelease(t);
    return releaseLevel_ * (1.0f - (t - releaseStart_) / release_);
  }

 private:
  float BeforeRelease(float u) const {
    if (attack_ > 0.0f && u < attack_) return u / attack_;
    const float d = u - attack_;
    // Falls linearly from 1 to sustain: with sustain 0.7, halfway through the decay gives 0.85.
    if (decay_ > 0.0f && d < decay_) return 1.0f - (1.0f - sustain_) * (d / decay_);
    return sustain_;
  }

  float duration_;
  float attack_;
  float decay_;
  float sustain_;
  float release_;
  float releaseStart_ = 0.0f;
  float releaseLevel_ = 0.0f;
};

// The pitch glides exponentially (even to the ear; a linear glide rushes through the low end):
// one multiplication per sample, kept in double so thousands of steps land on the end pitch.
class Glide {
 public:
  Glide(float from, float to, std::size_t count) : frequency_(from) {
    if (to > 0.0f && from > 0.0f && count > 0)
      ratio_ = std::pow(static_cast<double>(to) / from, 1.0 / static_cast<double>(count));
  }
  float Next() {
    const auto now = static_cast<float>(frequency_);
    frequency_ *= ratio_;
    return now;
  }

 private:
  double frequency_;
  double ratio_ = 1.0;
};

// Adds to what is already in the buffer, so voices overlap by summing. Glide and envelope are
// timed over the full count even when the buffer ends sooner; the tail is cut off, not compressed.
void RenderTone(std::vector<float>& out, std::size_t start, std::size_t count, const Tone& tone,
                const Envelope* envelope, float gain, NoiseSource& noise) {
  Oscillator osc(tone.waveform, tone.duty, tone.lowpass, noise);
  Glide glide(tone.frequency, tone.frequencyEnd, count);
  const float duration = static_cast<float>(count) / Synthesizer::kSampleRate;
  // Without an envelope the level is a constant 1, which lets Render shape the summed tones
  // afterwards.
  const EnvelopeShape shape(envelope ? *envelope : Envelope{0.0f, 0.0f, 1.0f, 0.0f}, duration);
  // A start at or past the end of the buffer gives 0 and writes nothing.
  const std::size_t end = std::min(count, out.size() > start ? out.size() - start : 0);
  for (std::size_t i = 0; i < end; ++i) {
    const float t = static_cast<float>(i) / Synthesizer::kSampleRate;
    out[start + i] += osc.Next(glide.Next()) * tone.volume * gain * shape.LevelAt(t);
  }
}

std::size_t SamplesIn(float seconds) {
  return static_cast<std::size_t>(
      std::lround(std::clamp(seconds, 0.0f, Synthesizer::kMaxLength) * Synthesizer::kSampleRate));
}

}  // namespace

float Envelope::LevelAt(float t, float duration) const { return EnvelopeShape(*this, duration).LevelAt(t); }

float NoteTrack::Beats() const {
  float beats = 0.0f;
  for (const Note& n : notes) beats += n.beats;
  return beats;
}

// The longest track sets the length whether or not it repeats: 16 beats at tempo 120 last 8
// seconds. A tempo of zero or less gives no sound.
float ClipDescriptor::Length() const {
  if (!isSequence()) return duration;
  float beats = 0.0f;
  for (const NoteTrack& track : tracks) beats = std::max(beats, track.Beats());
  return tempo > 0.0f ? beats * 60.0f / tempo : 0.0f;
}

std::vector<float> Synthesizer::Render(const ClipDescriptor& descriptor) {
  std::vector<float> out(SampleCount(descriptor), 0.0f);
  NoiseSource noise(descriptor.seed);
  if (!descriptor.isSequence()) {
    for (const Tone& tone : descriptor.tones) RenderTone(out, 0, out.size(), tone, nullptr, 1.0f, noise);
    const EnvelopeShape shape(descriptor.envelope, descriptor.duration);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] *= shape.LevelAt(static_cast<float>(i) / kSampleRate);
  } else {
    const float secondsPerBeat = 60.0f / descriptor.tempo;
    const float loopBeats = descriptor.Length() / secondsPerBeat;
    for (const NoteTrack& track : descriptor.tracks) {
      const float trackBeats = track.Beats();
      // A track without beats would never move the cursor, and a repeating one would loop forever.
      if (trackBeats <= 0.0f) continue;
      float cursor = 0.0f;
      do {
        for (const Note& note : track.notes) {
          // The small tolerance absorbs rounding in the summed beats, so no extra note starts
          // right at the loop's end.
          if (cursor >= loopBeats - 1e-4f) break;
          // Rests skip rendering but still move the cursor. This holds for noise tracks too, so a
          // note there needs a frequency above 0 to be heard.
          if (note.frequency > 0.0f) {
            Tone tone{track.waveform, note.frequency, note.frequency * track.slide, 1.0f, track.duty, track.lowpass};
            if (track.slide == 1.0f) tone.frequencyEnd = 0.0f;
            RenderTone(out, SamplesIn(cursor * secondsPerBeat), SamplesIn(note.beats * secondsPerBeat), tone,
                       &track.envelope, track.volume * note.volume, noise);
          }
          cursor += note.beats;
        }
      } while (track.repeat && cursor < loopBeats - 1e-4f);
    }
  }
  // Summed voices can exceed full scale; volume is applied before the clamp, so lowering it can
  // avoid clipping.
  for (float& s : out) s = std::clamp(s * descriptor.volume, -1.0f, 1.0f);
  return out;
}

std::size_t Synthesizer::SampleCount(const ClipDescriptor& descriptor) { return SamplesIn(descriptor.Length()); }

std::optional<float> Synthesizer::NoteFrequency(std::string_view name) {
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2) return std::nullopt;
  // The first character is taken as the letter before accidentals are considered, so "bb3" is B
  // flat.
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitone[letter - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  if (i >= name.size()) return std::nullopt;
  bool negative = false;
  if (name[i] == '-') {
    negative = true;
    ++i;
  }
  // Exactly one digit must remain, so "A10" and "A4x" are refused.
  if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
  const int octave = (negative ? -1 : 1) * (name[i] - '0');
  if (octave < -1) return std::nullopt;
  // MIDI numbering: A4 = 69 = 440 Hz.
  const int midi = (octave + 1) * 12 + semitone;
  // C#3 is 4 * 12 + 1 = 49, twenty semitones below A4, or about 138.6 Hz. Cb4 becomes 59, the same
  // pitch as B3.
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

}  // namespace platform
