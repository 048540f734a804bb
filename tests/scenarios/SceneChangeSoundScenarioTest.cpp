#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GameScenarioTest.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "services/AudioPlayer.h"
#include "services/GlobalAudioPlayer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

float LargestStepOf(const platform::AudioClip& clip) {
  const auto& s = clip.samples();
  float largest = 0.0f;
  for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
  return largest;
}

float OwnLargestStep(const char* theme, float gain) {
  auto clip = platform::Resources::Load<platform::AudioClip>(theme);
  return clip ? LargestStepOf(*clip) * gain : -1.0f;
}

// From the main menu through Play into the fight, the real scenes and the Return key (and its
// click), with the mix really summed: the change of scene and of theme never steps further from
// one sample to the next than the music does on its own. A voice cut dead where its scene ends
// steps by its whole level; gains glide and removed sources fade instead.
class SceneChangeSoundScenarioTest : public testing_support::GameScenarioTest {};

TEST_F(SceneChangeSoundScenarioTest, MenuToFightNeverStepsBeyondTheMusic) {
  auto* recorder = platform::Audio::recording();
  ASSERT_NE(recorder, nullptr);
  recorder->SetMixing(true);
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("00_MainMenu"));
  Advance(2.0f);
  const float menuPeak = recorder->peak();
  EXPECT_GT(menuPeak, 0.05f) << "the menu's theme sounds";

  // Return on Play opens the street select; Return again picks its first street.
  for (int press = 0; press < 2; ++press) {
    platform::Input::SetKey(platform::KeyCode::Return, true);
    Frames(1);
    platform::Input::SetKey(platform::KeyCode::Return, false);
    Advance(0.5f);
  }
  for (int frame = 0; frame < 600 && scene().name() != "01_Street"; ++frame) Frames(1);
  ASSERT_EQ(scene().name(), "01_Street") << "Play and the street select lead to the fight";
  Advance(2.0f);
  EXPECT_EQ(recorder->PlayCount("Audio/Music"), 1) << "the fight's theme started";

  const auto* player = game::GlobalAudioPlayer::audioPlayer.get();
  ASSERT_NE(player, nullptr);
  const float gain =
      platform::AudioMixer::PerceptualGain(player->EffectiveMusicVolume()) * platform::AudioMixer::kHeadroom;
  const float own = std::max(OwnLargestStep("Audio/MenuMusic", gain), OwnLargestStep("Audio/Music", gain));
  ASSERT_GT(own, 0.0f);
  EXPECT_LE(recorder->largestStep(), own);
  std::printf("menu -> fight: %ld samples, largest step %.4f, the music's own largest step %.4f\n",
              recorder->mixedSamples(), recorder->largestStep(), own);
}

float ThemeGain() {
  for (const auto& voice : platform::Audio::mixer().Voices()) {
    if (voice.clip == "Audio/Music") return voice.gain;
  }
  return -1.0f;
}

// Escape in the fight: the pause screen's music is the fight's, quieter, and its Resume (focused
// when it opens, so Return) brings it back to where it was.
TEST_F(SceneChangeSoundScenarioTest, ThePauseScreenDucksTheFightMusic) {
  auto press = [this](platform::KeyCode key) {
    platform::Input::SetKey(key, true);
    Frames(1);
    platform::Input::SetKey(key, false);
    Advance(1.0f);  // the screen fades in on the real clock
  };
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("01_Street"));
  Advance(1.0f);
  const float playing = ThemeGain();
  ASSERT_GT(playing, 0.0f) << "the fight's theme plays";
  const auto* player = game::GlobalAudioPlayer::audioPlayer.get();
  ASSERT_NE(player, nullptr);

  press(platform::KeyCode::Escape);
  ASSERT_EQ(platform::Time::timeScale(), 0.0f) << "the pause screen is up";
  EXPECT_NEAR(ThemeGain(), playing * player->pausedMusicScale, 1e-5f);
  press(platform::KeyCode::Return);
  ASSERT_GT(platform::Time::timeScale(), 0.0f) << "the fight goes on";
  EXPECT_NEAR(ThemeGain(), playing, 1e-5f);
}

}  // namespace
