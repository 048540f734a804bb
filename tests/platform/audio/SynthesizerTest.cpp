/*
 * Renders short clips and measures the samples instead of comparing them with stored audio. The
 * rendering tests fill a ClipDescriptor with tones or note tracks, call Render, then check
 * loudness, pitch or length over windows given in seconds. Envelope levels and note names are
 * checked directly, without rendering.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/Random.h"
#include "platform/audio/Synthesizer.h"

namespace {

using platform::ClipDescriptor;
using platform::Envelope;
using platform::NoteTrack;
using platform::Synthesizer;
using platform::Tone;
using platform::Waveform;

constexpr int kRate = Synthesizer::kSampleRate;

// The window is cut at the end of the clip, and one wholly past the end gives 0, the same as
// silence. Assert the size first where 0 is the expected answer.
float PeakIn(const std::vector<float>& s, float from, float to) {
  float peak = 0.0f;
  for (auto i = static_cast<std::size_t>(from * kRate); i < static_cast<std::size_t>(to * kRate) && i < s.size(); ++i) {
    peak = std::max(peak, std::fabs(s[i]));
  }
  return peak;
}

// Starts one sample late so that s[i - 1] stays inside the window. Zero counts as positive, so a
// wave that drops to exactly 0 and rises again adds no crossing.
int ZeroCrossings(const std::vector<float>& s, float from, float to) {
  int n = 0;
  for (auto i = static_cast<std::size_t>(from * kRate) + 1; i < static_cast<std::size_t>(to * kRate) && i < s.size();
       ++i) {
    if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++n;
  }
  return n;
}

struct EnvelopeCase {
  float t;
  float level;
};

TEST(AudioSynthesis, EnvelopeRisesDecaysHoldsAndReleasesToSilence) {
  const Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
  // For a 1 s sound, 0.15 is halfway through the decay from 1 to 0.5, hence 0.75. The release
  // starts at 0.8, so 0.9 is halfway from 0.5 to 0.
  const EnvelopeCase cases[] = {{0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f},      {0.15f, 0.75f}, {0.5f, 0.5f},
                                {0.8f, 0.5f}, {0.9f, 0.25f}, {0.999f, 0.0025f}, {1.0f, 0.0f},   {-0.1f, 0.0f}};
  for (const auto& c : cases) EXPECT_NEAR(env.LevelAt(c.t, 1.0f), c.level, 1e-3f) << "t = " << c.t;
}

TEST(AudioSynthesis, SoundShorterThanItsAttackAndReleaseStillPeaks) {
  // 0.1 s long with a 0.2 s attack and a 0.05 s release: both shrink to 0.08 s and 0.02 s.
  const Envelope env{0.2f, 0.1f, 0.5f, 0.05f};
  EXPECT_NEAR(env.LevelAt(0.04f, 0.1f), 0.5f, 1e-4f);
  EXPECT_NEAR(env.LevelAt(0.08f, 0.1f), 1.0f, 1e-4f);
  // Halfway through the shrunken release gives half of 1.0, not half of the 0.5 sustain: the
  // release falls from the peak because no time is left to decay.
  EXPECT_NEAR(env.LevelAt(0.09f, 0.1f), 0.5f, 1e-4f);
}

TEST(AudioSynthesis, EffectLastsItsDurationAndFollowsTheEnvelope) {
  ClipDescriptor d;
  d.duration = 0.5f;
  d.envelope = {0.1f, 0.0f, 0.5f, 0.1f};
  d.tones = {Tone{Waveform::Square, 100.0f}};
  const auto s = Synthesizer::Render(d);
  ASSERT_EQ(s.size(), static_cast<std::size_t>(0.5f * kRate));
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_NEAR(PeakIn(s, 0.0f, 0.01f), 0.1f, 0.01f);  // still rising
  EXPECT_NEAR(PeakIn(s, 0.2f, 0.35f), 0.5f, 1e-3f);  // sustain level of a full-scale square
  EXPECT_LT(PeakIn(s, 0.495f, 0.5f), 0.06f);         // released
}

TEST(AudioSynthesis, SquaresOfEveryDutyAverageToNothing) {
  for (float duty : {0.1f, 0.25f, 0.5f, 0.75f}) {
    ClipDescriptor d;
    d.duration = 1.0f;  // 100 whole periods
    d.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    Tone tone{Waveform::Square, 100.0f};
    tone.volume = 0.5f;  // room for the high part of a narrow pulse, which now rises above 0.5
    // The two levels stay 1.0 apart but shift with the duty. At 0.1 they are 0.9 and -0.1, and 0.1
    // * 0.9 cancels 0.9 * 0.1; at full volume the high part would reach 1.8 and be clamped.
    tone.duty = duty;
    d.tones = {tone};
    const auto s = Synthesizer::Render(d);
    double sum = 0.0;
    for (float v : s) sum += v;
    // Within a sample of the swing a period: the edges fall on whole samples.
    EXPECT_NEAR(sum / static_cast<double>(s.size()), 0.0, 1.0 / 441) << duty;
    const auto [low, high] = std::minmax_element(s.begin(), s.end());
    EXPECT_NEAR(*high - *low, 1.0f, 1e-4f) << duty << ": the same swing, only centred";
  }
}

TEST(AudioSynthesis, GlideChangesThePitchOverTheClip) {
  ClipDescriptor d;
  d.duration = 1.0f;
  d.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
  d.tones = {Tone{Waveform::Sine, 2000.0f, 200.0f}};
  const auto s = Synthesizer::Render(d);
  const int early = ZeroCrossings(s, 0.0f, 0.1f);
  const int late = ZeroCrossings(s, 0.9f, 1.0f);
  EXPECT_GT(early, 5 * late);
  // The accepted range is 32 to 52 crossings. A straight-line glide would average 290 Hz here and
  // give 58, so the pitch has to fall by ratio.
  EXPECT_NEAR(late, 2 * 0.1 * 210, 10);  // about 210 Hz at the end: two crossings per period
}

TEST(AudioSynthesis, VolumesScaleAndTheSumIsClamped) {
  ClipDescriptor d;
  d.duration = 0.1f;
  d.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
  d.tones = {Tone{Waveform::Square, 50.0f}};
  d.volume = 0.25f;
  EXPECT_NEAR(PeakIn(Synthesizer::Render(d), 0.0f, 0.1f), 0.25f, 1e-5f);
  d.volume = 1.0f;
  d.tones = {Tone{Waveform::Square, 50.0f}, Tone{Waveform::Square, 50.0f}};
  EXPECT_EQ(PeakIn(Synthesizer::Render(d), 0.0f, 0.1f), 1.0f);
}

TEST(AudioSynthesis, NoiseRepeatsForItsSeedAndLeavesTheGameRandomAlone) {
  ClipDescriptor d;
  d.duration = 0.05f;
  d.tones = {Tone{Waveform::Noise, 0.0f}};
  platform::Random::InitState(42);
  const auto a = Synthesizer::Render(d);
  const float afterRender = platform::Random::Value();
  platform::Random::InitState(42);
  // The same first value with and without a render in between shows that the render drew nothing
  // from the shared generator.
  EXPECT_EQ(platform::Random::Value(), afterRender);
  EXPECT_EQ(Synthesizer::Render(d), a);
  d.seed = 2;
  EXPECT_NE(Synthesizer::Render(d), a);
  EXPECT_GT(PeakIn(a, 0.01f, 0.03f), 0.3f);
}

TEST(AudioSynthesis, ThemeLastsItsLongestTrackAndShortTracksRepeat) {
  ClipDescriptor d;
  d.tempo = 120.0f;  // half a second per beat
  NoteTrack melody;
  melody.notes = {{440.0f, 2.0f}, {0.0f, 2.0f}};  // a note, then a rest: silent second half
  melody.repeat = false;
  NoteTrack drum;
  drum.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
  // One pass is 2 beats, or 1 s, with the hit from 0.75 to 1.0 s. The repeat puts the next hit at
  // 1.75 to 2.0 s, which the windows below rely on.
  drum.notes = {{0.0f, 1.5f}, {100.0f, 0.5f}};  // plays in the last quarter of each bar of 2 beats
  d.tracks = {melody};
  EXPECT_FLOAT_EQ(d.Length(), 2.0f);
  auto s = Synthesizer::Render(d);
  ASSERT_EQ(s.size(), static_cast<std::size_t>(2 * kRate));
  EXPECT_GT(PeakIn(s, 0.1f, 0.9f), 0.4f);
  EXPECT_EQ(PeakIn(s, 1.0f, 2.0f), 0.0f);

  d.tracks = {melody, drum};
  s = Synthesizer::Render(d);
  ASSERT_EQ(s.size(), static_cast<std::size_t>(2 * kRate));  // the drum loop does not lengthen the theme
  EXPECT_EQ(PeakIn(s, 1.0f, 1.7f), 0.0f);
  EXPECT_GT(PeakIn(s, 1.76f, 1.99f), 0.9f);  // second pass of the drum
}

TEST(AudioSynthesis, NoteNames) {
  EXPECT_NEAR(*Synthesizer::NoteFrequency("A4"), 440.0f, 1e-3f);
  EXPECT_NEAR(*Synthesizer::NoteFrequency("C4"), 261.626f, 1e-2f);
  EXPECT_NEAR(*Synthesizer::NoteFrequency("A#4"), *Synthesizer::NoteFrequency("Bb4"), 1e-3f);
  EXPECT_NEAR(*Synthesizer::NoteFrequency("a2"), 110.0f, 1e-3f);
  EXPECT_NEAR(*Synthesizer::NoteFrequency("C-1"), 8.176f, 1e-2f);
  // The octave is a single digit or -1, and nothing may follow it.
  for (const char* bad : {"", "A", "H4", "A44", "A#", "C-2", "4A", "Ax4"}) {
    EXPECT_FALSE(Synthesizer::NoteFrequency(bad).has_value()) << bad;
  }
}

}  // namespace
