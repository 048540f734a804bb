/*
 * Drives the mixer by hand, with no audio device behind it: sources are added, voices started on
 * them, and a buffer rendered or time advanced. The clips are mostly constant, so an output sample
 * is simply clip value times voice volume times source volume, scaled by the headroom. Rendering
 * also moves the voices forward, so the order of the mix calls within a test decides which part of
 * a clip the next one hears.
 */
#include <gtest/gtest.h>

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

std::vector<float> Mix(AudioMixer& mixer, int frames) {
  // Filled with a value no mix here should produce, so a frame the mixer leaves unwritten shows up
  // in the checks.
  std::vector<float> out(frames, -9.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

constexpr float kHeadroom = AudioMixer::kHeadroom;

TEST(AudioMixer, SumsVoicesWithTheirSourceVolumeAndHeadroom) {
  AudioMixer mixer;
  const auto a = mixer.AddSource(0.5f);
  const auto b = mixer.AddSource(1.0f);
  mixer.Start(a, Constant(0.4f, 100), 1.0f, false);  // 0.2
  mixer.Start(b, Constant(0.3f, 100), 0.5f, false);  // 0.15
  EXPECT_NEAR(Mix(mixer, 4)[0], 0.35f * kHeadroom, 1e-6f);
  mixer.SetSourceVolume(a, 1.0f);  // applies to what is already sounding
  // Source a now gives 0.4 instead of 0.2, and b still gives 0.15. The three mixes use up only 12
  // of the 100 samples, so both voices are still sounding at the last one.
  EXPECT_NEAR(Mix(mixer, 4)[0], 0.55f * kHeadroom, 1e-6f);
  mixer.SetMasterVolume(0.5f);
  EXPECT_NEAR(Mix(mixer, 4)[0], 0.275f * kHeadroom, 1e-6f);
}

// Three full-scale hits at once: the old hard clamp flattened them; the limiter ducks the whole
// mix below the ceiling at once and lets it back up once they are over.
TEST(AudioMixer, LimiterKeepsPilesOfHitsUnderTheCeilingAndRecovers) {
  AudioMixer mixer;
  const auto sfx = mixer.AddSource();
  for (int i = 0; i < 3; ++i) mixer.Start(sfx, Constant(i % 2 ? -0.95f : 0.95f, 4000), 1.0f, false);
  // The signs alternate, so the loop's voices sum to 0.95 and this one lifts the total to 1.85
  // before headroom. The check on the last sample relies on that being enough to reach the
  // ceiling.
  mixer.Start(sfx, Constant(0.9f, 4000), 1.0f, false);
  // As long as the clips, so the pile ends with this buffer and the next mix hears only the quiet
  // voice.
  const auto loud = Mix(mixer, 4000);
  for (float s : loud) ASSERT_LE(std::fabs(s), AudioMixer::kLimiterCeiling + 1e-6f);
  EXPECT_NEAR(loud.back(), AudioMixer::kLimiterCeiling, 1e-3f) << "held at the ceiling, not silenced";

  // Two seconds long, so it outlasts the second of release measured below.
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

  // Seven samples into a three-sample clip leaves the voice at index 1. Dropping the loop lets the
  // current pass finish rather than cutting it off.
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
  // Position is in seconds: half a second's worth of samples reads as 0.5.
  EXPECT_NEAR(mixer.Voices()[0].position, 0.5, 1e-4);
  mixer.Advance(AudioMixer::kSampleRate / 2);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(AudioMixer, StopFadesOutInsteadOfClicking) {
  AudioMixer mixer;
  const auto src = mixer.AddSource();
  const auto voice = mixer.Start(src, Constant(0.8f, 10000), 1.0f, true);
  mixer.Stop(voice);
  // A stopped voice counts as not playing at once, although its fade is still to be rendered.
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_FALSE(mixer.IsSourcePlaying(src));
  const auto out = Mix(mixer, AudioMixer::kStopFadeSamples + 10);
  EXPECT_NEAR(out[0], 0.8f * kHeadroom, 1e-3f);
  // Halfway through, a straight fade from 0.8 would be at about 0.4; the two bounds leave room
  // around that.
  EXPECT_LT(out[AudioMixer::kStopFadeSamples / 2], 0.5f * kHeadroom);
  EXPECT_GT(out[AudioMixer::kStopFadeSamples / 2], 0.3f * kHeadroom);
  EXPECT_EQ(out[AudioMixer::kStopFadeSamples], 0.0f);
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(AudioMixer, RemovedSourcesAndEmptyClipsPlayNothing) {
  AudioMixer mixer;
  const auto src = mixer.AddSource();
  // Zero is what Start returns when no voice was made.
  EXPECT_EQ(mixer.Start(src, nullptr, 1.0f, false), 0u);
  EXPECT_EQ(mixer.Start(src, Constant(1.0f, 0), 1.0f, false), 0u);
  // Looped, so it cannot run out by itself: only removing the source explains the silence.
  mixer.Start(src, Constant(1.0f, 100), 1.0f, true);
  mixer.RemoveSource(src);
  EXPECT_FALSE(mixer.IsSourcePlaying(src));
  EXPECT_EQ(mixer.Start(src, Constant(1.0f, 100), 1.0f, false), 0u);
}

TEST(AudioMixer, TooManyVoicesDropTheOldestOneShotButNeverTheTheme) {
  AudioMixer mixer;
  const auto music = mixer.AddSource();
  const auto sfx = mixer.AddSource();
  // Started first, so the theme is the oldest voice of all and only its loop flag can spare it.
  const auto theme = mixer.Start(music, Constant(0.1f, 1000), 1.0f, true);
  const auto first = mixer.Start(sfx, Constant(0.1f, 1000), 1.0f, false);
  // Counts from 2 because the theme and the first effect already hold two places; the mixer ends
  // up exactly full.
  for (std::size_t i = 2; i < AudioMixer::kMaxVoices; ++i) mixer.Start(sfx, Constant(0.1f, 1000), 1.0f, false);
  EXPECT_TRUE(mixer.IsPlaying(first));
  const auto newest = mixer.Start(sfx, Constant(0.1f, 1000), 1.0f, false);
  EXPECT_EQ(mixer.voiceCount(), AudioMixer::kMaxVoices);
  EXPECT_FALSE(mixer.IsPlaying(first));
  EXPECT_TRUE(mixer.IsPlaying(theme));
  EXPECT_TRUE(mixer.IsPlaying(newest));
}

}  // namespace
