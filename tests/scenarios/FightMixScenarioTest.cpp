#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "app/bot/AutoplayBot.h"
#include "app/registration/ComponentRegistration.h"
#include "combat/InputManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioOutput.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The shipped street fought by the bot, its sound really mixed: the hits, shouts and music of a
// brawl sounding together must never reach full scale.
class FightMixScenarioTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterGameTypes();
    game::InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;
  }
};

TEST_F(FightMixScenarioTest, ABrawlNeverClips) {
  auto* recorder = platform::Audio::recording();
  ASSERT_NE(recorder, nullptr);
  recorder->SetMixing(true);
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("01_Street"));
  app::AutoplayBot bot;
  for (int i = 0; i < static_cast<int>(60.0f / kFrame); ++i) {
    bot.Tick(kFrame);
    platform::Runtime::Frame(kFrame);
  }
  ASSERT_GT(recorder->plays().size(), 50u) << "the fight should have made plenty of sounds";
  EXPECT_GT(recorder->peak(), 0.25f) << "the mix should be loud enough to hear, not only safe";
  EXPECT_EQ(recorder->clippedSamples(), 0)
      << "of " << recorder->mixedSamples() << " samples, peak " << recorder->peak();
}

}  // namespace
