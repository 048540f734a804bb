/*
 * Exercises the mixer through the samples it writes: tests add a source, start voices on it and
 * pull blocks of frames, then compare the output with levels worked out by hand. Clips of constant
 * value make that easy, as changes in the output then come from the gain alone. Glides, fades and
 * the limiter carry on from one block to the next, so the order and size of the Mix calls matter
 * to the results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace {

using platform::AudioClip;
using platform::AudioMixer;

std::shared_ptr<const AudioClip> Constant(float value, std::size_t samples) {
  return std::make_shared<AudioClip>("constant", std::vector<float>(samples, value));
}

// Measures the biggest jump between neighbouring samples, counting the one from the previous
// block's last value into this block. Passing that value in is what exposes a click on the block
// boundary.
float LargestStep(float before, const std::vector<float>& samples) {
  float largest = 0.0f;
  for (float s : samples) {
    largest = std::max(largest, std::fabs(s - before));
    before = s;
  }
  return largest;
}

std::vector<float> Mix(AudioMixer& mixer, int frames) {
  // The -9 filler lies far outside the expected levels, so a frame left unwritten, or added to
  // rather than overwritten, fails the checks.
  std::vector<float> out(frames, -9.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

constexpr float kHeadroom = AudioMixer::kHeadroom;

TEST(AudioMixer, SumsVoicesWithTheirSourceVolumeAndHeadroom) {
  AudioMixer mixer;
  const auto a = mixer.AddSource(0.5f);
  const auto b = mixer.AddSource(1.0f);
  mixer.Start(a, Constant(0.4f, 2000), 1.0f, false);  // 0.2
  mixer.Start(b, Constant(0.3f, 2000), 0.5f, false);  // 0.15
  EXPECT_NEAR(Mix(mixer, 4)[0], 0.35f * kHeadroom, 1e-6f);
  // Source a's share doubles to 0.4, so the sum becomes 0.4 + 0.15 = 0.55; the master volume of
  // 0.5 below halves it to 0.275.
  mixer.SetSourceVolume(a, 1.0f);  // applies to what is already sounding, once the glide is over
  EXPECT_NEAR(Mix(mixer, AudioMixer::kGainGlideSamples).back(), 0.55f * kHeadroom, 1e-6f);
  mixer.SetMasterVolume(0.5f);
  EXPECT_NEAR(Mix(mixer, AudioMixer::kGainGlideSamples).back(), 0.275f * kHeadroom, 1e-6f);
}

// Three full-scale hits at once: the old hard clamp flattened them; the limiter ducks the whole
// mix below the ceiling at once and lets it back up once they are over.
TEST(AudioMixer, LimiterKeepsPilesOfHitsUnderTheCeilingAndRecovers) {
  AudioMixer mixer;
  const auto sfx = mixer.AddSource();
  // One voice is inverted, so with the 0.9 voice below the sum is 0.95 - 0.95 + 0.95 + 0.9 = 1.85
  // before headroom.
  for (int i = 0; i < 3; ++i) mixer.Start(sfx, Constant(i % 2 ? -0.95f : 0.95f, 4000), 1.0f, false);
  mixer.Start(sfx, Constant(0.9f, 4000), 1.0f, false);
  const auto loud = Mix(mixer, 4000);
  for (float s : loud) ASSERT_LE(std::fabs(s), AudioMixer::kLimiterCeiling + 1e-6f);
  EXPECT_NEAR(loud.back(), AudioMixer::kLimiterCeiling, 1e-3f) << "held at the ceiling, not silenced";

  // The loud voices last exactly the 4000 frames mixed above, so this one sounds alone; its two
  // seconds outlast the one-second block, so the final sample still belongs to it.
  mixer.Start(sfx, Constant(0.2f, AudioMixer::kSampleRate * 2), 1.0f, false);
  auto quiet = Mix(mixer, AudioMixer::kSampleRate);  // a second of release
  EXPECT_LT(quiet.front(), 0.2f * kHeadroom) << "still ducked right after the pile";
  EXPECT_NEAR(quiet.back(), 0.2f * kHeadroom, 1e-3f) << "back to full level";
}

TEST(AudioMixer, LoopingWrapsSampleExactlyAndOneShotsEnd) {
  AudioMixer mixer;
  const auto src = mixer.AddSource();
  auto clip = std::make_shared<AudioClip>("abc", std::vector<float>{0.1f, 0.2f, 0.3f});
  const auto looped = mixer.Start(src, clip, 1.0f, true);
  auto out = Mix(mixer, 7);
  const std::vector<float> expected{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f};
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(out[i], expected[i] * kHeadroom) << i;
  EXPECT_TRUE(mixer.IsPlaying(looped));

  mixer.SetLoop(looped, false);
  out = Mix(mixer, 4);  // the remaining 0.2, 0.3, then silence
  EXPECT_FLOAT_EQ(out[0], 0.2f * kHeadroom);
  EXPECT_FLOAT_EQ(out[1], 0.3f * kHeadroom);
  EXPECT_EQ(out[2], 0.0f);
  EXPECT_FALSE(mixer.IsPlaying(looped));
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(AudioMixer, AdvanceLetsTimePassWithoutADevice) {
  AudioMixer mixer;
  const auto src = mixer.AddSource();
  const auto voice = mixer.Start(src, Constant(0.5f, AudioMixer::kSampleRate), 1.0f, false);
  mixer.Advance(AudioMixer::kSampleRate / 2);
  ASSERT_EQ(mixer.Voices().size(), 1u);
  EXPECT_NEAR(mixer.Voices()[0].position, 0.5, 1e-4);
  mixer.Advance(AudioMixer::kSampleRate / 2);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

// A stopped voice counts as not playing at once, yet goes on sounding while it fades over
// kStopFadeSamples. Halfway through, the level must lie between 0.3 and 0.5, around half of 0.8,
// and the first sample after the fade must be exactly zero.
TEST(AudioMixer, StopFadesOutInsteadOfClicking) {
  AudioMixer mixer;
  const auto src = mixer.AddSource();
  const auto voice = mixer.Start(src, Constant(0.8f, 10000), 1.0f, true);
  mixer.Stop(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_FALSE(mixer.IsSourcePlaying(src));
  const auto out = Mix(mixer, AudioMixer::kStopFadeSamples + 10);
  EXPECT_NEAR(out[0], 0.8f * kHeadroom, 1e-3f);
  EXPECT_LT(out[AudioMixer::kStopFadeSamples / 2], 0.5f * kHeadroom);
  EXPECT_GT(out[AudioMixer::kStopFadeSamples / 2], 0.3f * kHeadroom);
  EXPECT_EQ(out[AudioMixer::kStopFadeSamples], 0.0f);
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

// Every scene change removes the scene's sources: their voices must fade at the volume they had,
// not drop to silence at once (a step the size of the music's level).
TEST(AudioMixer, ARemovedSourceFadesOutAtTheVolumeItHad) {
  AudioMixer mixer;
  const auto music = mixer.AddSource(0.6f);
  mixer.Start(music, Constant(0.5f, 10000), 1.0f, true);
  const float level = Mix(mixer, 100).back();
  ASSERT_NEAR(level, 0.3f * kHeadroom, 1e-6f);
  mixer.RemoveSource(music);
  EXPECT_FALSE(mixer.HasSource(music));
  const auto out = Mix(mixer, AudioMixer::kStopFadeSamples + 10);
  EXPECT_NEAR(out[0], level, level / AudioMixer::kStopFadeSamples + 1e-6f) << "the fade starts where the voice was";
  // A straight fade to zero over kStopFadeSamples moves by level / kStopFadeSamples per sample, so
  // that is the largest step allowed, the join with the previous block included.
  EXPECT_LE(LargestStep(level, out), level / AudioMixer::kStopFadeSamples + 1e-6f);
  EXPECT_EQ(out.back(), 0.0f);
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

// A volume slider, a duck or a mute moves the gain over kGainGlideSamples, never in one sample.
TEST(AudioMixer, GainChangesGlideInsteadOfStepping) {
  struct Case {
    const char* what;
    void (*change)(AudioMixer&, AudioMixer::SourceId);
    float after;  // the level the glide ends at, as a share of the level before
  };
  const Case cases[] = {
      {"source volume to 0", [](AudioMixer& m, AudioMixer::SourceId s) { m.SetSourceVolume(s, 0.0f); }, 0.0f},
      {"source volume to a quarter", [](AudioMixer& m, AudioMixer::SourceId s) { m.SetSourceVolume(s, 0.25f); }, 0.25f},
      {"master volume to a half", [](AudioMixer& m, AudioMixer::SourceId) { m.SetMasterVolume(0.5f); }, 0.5f},
      {"muted", [](AudioMixer& m, AudioMixer::SourceId) { m.SetMuted(true); }, 0.0f},
  };
  for (const Case& c : cases) {
    AudioMixer mixer;
    const auto src = mixer.AddSource(1.0f);
    mixer.Start(src, Constant(0.9f, 100000), 1.0f, true);
    const float level = Mix(mixer, 10).back();
    c.change(mixer, src);
    const auto out = Mix(mixer, AudioMixer::kGainGlideSamples + 10);
    // The bound is the step of the widest glide, from full level to zero; smaller changes stay
    // within it.
    EXPECT_LE(LargestStep(level, out), 0.9f * kHeadroom / AudioMixer::kGainGlideSamples + 1e-6f) << c.what;
    EXPECT_GT(out[0], level * 0.99f) << c.what << ": not cut at once";
    EXPECT_NEAR(out.back(), level * c.after, 1e-5f) << c.what;
  }
  AudioMixer mixer;
  const auto src = mixer.AddSource(1.0f);
  // Here the mute comes first, so the voice must start silent rather than begin at full level and
  // glide down; unmuting then glides it up.
  mixer.SetMuted(true);
  mixer.Start(src, Constant(0.9f, 100000), 1.0f, true);
  EXPECT_EQ(Mix(mixer, 10).back(), 0.0f) << "a voice started while muted stays silent";
  mixer.SetMuted(false);
  EXPECT_NEAR(Mix(mixer, AudioMixer::kGainGlideSamples + 10).back(), 0.9f * kHeadroom, 1e-5f) << "and comes up";
}

TEST(AudioMixer, SlidersFollowAPerceptualCurve) {
  struct Case {
    float slider;
    float gain;
  };
  // The expected values follow the cube of the slider: 0.5 gives 0.125 and 0.1 gives 0.001.
  // Positions outside 0 to 1 are clamped, so -0.5 gives 0 and 2 gives 1.
  for (const Case& c : {Case{0.0f, 0.0f}, Case{1.0f, 1.0f}, Case{0.5f, 0.125f}, Case{0.1f, 0.001f}, Case{-0.5f, 0.0f},
                        Case{2.0f, 1.0f}}) {
    EXPECT_NEAR(AudioMixer::PerceptualGain(c.slider), c.gain, 1e-6f) << c.slider;
  }
  // Each tenth of the slider's top half still moves the level by 2.7 to 4.8 dB; a linear slider
  // moved it by under 2 dB there and did all its work near the bottom.
  for (float x = 0.5f; x < 0.95f; x += 0.1f) {
    // With a cubic curve this is 60 * log10((x + 0.1) / x): about 4.75 dB at 0.5 and 2.75 dB at
    // 0.9.
    const float db = 20.0f * std::log10(AudioMixer::PerceptualGain(x + 0.1f) / AudioMixer::PerceptualGain(x));
    EXPECT_GT(db, 2.5f) << x;
    EXPECT_LT(db, 5.0f) << x;
  }
}

TEST(AudioMixer, RemovedSourcesAndEmptyClipsPlayNothing) {
  AudioMixer mixer;
  const auto src = mixer.AddSource();
  // Start returns 0 when it starts no voice: for a null clip, a clip without samples or, further
  // down, a source already removed.
  EXPECT_EQ(mixer.Start(src, nullptr, 1.0f, false), 0u);
  EXPECT_EQ(mixer.Start(src, Constant(1.0f, 0), 1.0f, false), 0u);
  mixer.Start(src, Constant(1.0f, 100), 1.0f, true);
  mixer.RemoveSource(src);
  EXPECT_FALSE(mixer.IsSourcePlaying(src));
  EXPECT_EQ(mixer.Start(src, Constant(1.0f, 100), 1.0f, false), 0u);
}

TEST(AudioMixer, TooManyVoicesDropTheOldestOneShotButNeverTheTheme) {
  AudioMixer mixer;
  const auto music = mixer.AddSource();
  const auto sfx = mixer.AddSource();
  const auto theme = mixer.Start(music, Constant(0.1f, 1000), 1.0f, true);
  const auto first = mixer.Start(sfx, Constant(0.1f, 1000), 1.0f, false);
  // The theme and the first shot take two places, so counting from 2 fills the mixer exactly to
  // kMaxVoices; the check after it shows that nothing was dropped yet.
  for (std::size_t i = 2; i < AudioMixer::kMaxVoices; ++i) mixer.Start(sfx, Constant(0.1f, 1000), 1.0f, false);
  EXPECT_TRUE(mixer.IsPlaying(first));
  // One voice too many: the theme is older than the first shot, but it loops, so the first shot
  // has to go.
  const auto newest = mixer.Start(sfx, Constant(0.1f, 1000), 1.0f, false);
  EXPECT_EQ(mixer.voiceCount(), AudioMixer::kMaxVoices);
  EXPECT_FALSE(mixer.IsPlaying(first));
  EXPECT_TRUE(mixer.IsPlaying(theme));
  EXPECT_TRUE(mixer.IsPlaying(newest));
}

}  // namespace
