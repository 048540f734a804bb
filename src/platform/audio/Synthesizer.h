#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// Attack, decay and release in seconds; sustain is a level (0..1). The release ends exactly at the
// end of the sound; a sound shorter than attack + release squeezes both so it still peaks.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;

  // Gain at `t` seconds into a sound `duration` seconds long; 0 outside [0, duration).
  float LevelAt(float t, float duration) const;
};

// One oscillator of a sound effect. The pitch glides exponentially from `frequency` to
// `frequencyEnd` over the clip (0 = no glide). For noise, `frequency` is how often a new random
// value is drawn: low values rumble, high values hiss (0 = white noise).
struct Tone {
  Waveform waveform = Waveform::Sine;
  float frequency = 440.0f;
  float frequencyEnd = 0.0f;
  float volume = 1.0f;
  float duty = 0.5f;     // square waves: the share of each period spent high
  float lowpass = 0.0f;  // one-pole low-pass cut-off in Hz; 0 = off
};

// A note of a music track: frequency 0 is a rest.
struct Note {
  float frequency = 0.0f;
  float beats = 1.0f;
  float volume = 1.0f;
};

// One voice of a looped theme: every note is rendered with the track's waveform and envelope.
struct NoteTrack {
  Waveform waveform = Waveform::Square;
  Envelope envelope{0.005f, 0.08f, 0.6f, 0.06f};
  float volume = 1.0f;
  float duty = 0.5f;
  float slide = 1.0f;  // each note glides to frequency × slide (kick drums drop, zaps rise)
  float lowpass = 0.0f;
  bool repeat = true;  // a track shorter than the loop starts again until the loop ends
  std::vector<Note> notes;

  float Beats() const;
};

// What an AudioClip is made from: either a sound effect (tones under one envelope, `duration`
// long) or a theme (note tracks at `tempo`, as long as its longest track).
struct ClipDescriptor {
  float duration = 0.2f;
  float volume = 1.0f;
  Envelope envelope;
  std::vector<Tone> tones;
  float tempo = 120.0f;  // beats per minute
  std::vector<NoteTrack> tracks;
  std::uint32_t seed = 1;  // noise; the same descriptor always gives the same samples

  bool isSequence() const { return !tracks.empty(); }
  // Seconds of sound the descriptor makes.
  float Length() const;
};

// Renders descriptors into mono PCM at 44.1 kHz, in [-1, 1].
class Synthesizer {
 public:
  static constexpr int kSampleRate = 44100;
  // Longest clip a descriptor may ask for; keeps a typo from allocating gigabytes.
  static constexpr float kMaxLength = 60.0f;

  static std::vector<float> Render(const ClipDescriptor& descriptor);
  // How many samples Render will give, without rendering.
  static std::size_t SampleCount(const ClipDescriptor& descriptor);
  // "A4" → 440, "C#3", "Db3", octave -1..9; nullopt for anything else.
  static std::optional<float> NoteFrequency(std::string_view name);
};

}  // namespace platform
