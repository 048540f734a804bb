#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "TestRuntime.h"
#include "app/bot/AutoplayBot.h"
#include "app/headless/HeadlessRunner.h"
#include "app/registration/ComponentRegistration.h"
#include "app/replay/InputReplayer.h"
#include "combat/InputManager.h"
#include "combat/MyPlayer.h"
#include "platform/Random.h"
#include "platform/services/AnalyticsClient.h"
#include "scenarios/GameScenarioTest.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const std::string kReplays = std::string(RUMBLE_SOURCE_CONTENT_DIR) + "/../tests/fixtures/replays/";
const std::string kMenuToFight = kReplays + "menu-to-fight.txt";

class ReplayScenarioTest : public testing_support::GameScenarioTest {
 protected:
  // A fresh process state, as a new run of the program would have.
  void FreshRun(unsigned seed) {
    // The reset comes first, so that the store, the seed and the input type set below are what the
    // new run starts with. The in-memory store carries no saved progress from one run into the
    // next.
    platform::Runtime::Reset();
    platform::KeyValueStore::SetDefault(
        std::make_unique<platform::SqliteKeyValueStore>(platform::SqliteKeyValueStore::kInMemory));
    platform::Random::InitState(seed);
    game::InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;
  }
  // The summary of a headless run of |script|, without the wall-clock figures.
  nlohmann::json ReplaySummary(const app::InputScript& script, const app::LaunchOptions& options) {
    // The script must have a seed, because the optional is dereferenced unchecked.
    FreshRun(*script.seed);
    EXPECT_TRUE(platform::SceneManager::LoadSceneNow(script.scene));
    app::InputReplayer replay(script);
    app::HeadlessRunner runner(options, {&replay, nullptr});
    // The runner prints its summary to standard output, and the whole captured text has to parse
    // as one JSON document.
    testing::internal::CaptureStdout();
    EXPECT_EQ(runner.Run(), 0);
    auto summary = nlohmann::json::parse(testing::internal::GetCapturedStdout());
    summary.erase("wallSeconds");
    summary.erase("framesPerSecond");
    return summary;
  }
};

// The hand-written file goes from the main menu through Play into the fight and plays it; a
// second run of the same file gives the same summary.
TEST_F(ReplayScenarioTest, AHandWrittenReplayGoesFromTheMenuIntoTheFightTheSameWayEveryTime) {
  app::InputScript script;
  std::string error;
  ASSERT_TRUE(app::InputScript::Load(kMenuToFight, script, error)) << error;
  ASSERT_EQ(script.scene, "00_MainMenu");
  app::LaunchOptions options;
  // 40 seconds at 60 frames a second gives the 2400 frames expected below.
  options.seconds = 40.0f;

  const auto first = ReplaySummary(script, options);
  EXPECT_EQ(first["scene"], "01_Street") << first.dump();
  EXPECT_EQ(first["fights"], 1);
  EXPECT_EQ(first["fighter"], "Characters/Fighter1");
  EXPECT_EQ(first["frames"], 2400);
  EXPECT_EQ(ReplaySummary(script, options), first);

  // Nothing pressed: the run stays on the menu, so it was the file that played.
  app::InputScript silent = script;
  silent.events.clear();
  EXPECT_EQ(ReplaySummary(silent, options)["scene"], "00_MainMenu");
}

// The hand-written lane walk: Up+Right takes the fighter into another lane, Down+Left across the
// middle into a third; the summary says where she stands.
TEST_F(ReplayScenarioTest, AKeyboardReplayChangesLaneAndTheSummaryTellsTheDepth) {
  app::InputScript script;
  std::string error;
  ASSERT_TRUE(app::InputScript::Load(kReplays + "lanes-on-keys.txt", script, error)) << error;
  const auto depthAfter = [&](float seconds) {
    app::LaunchOptions options;
    options.seconds = seconds;
    const auto summary = ReplaySummary(script, options);
    EXPECT_TRUE(summary["playerAlive"].get<bool>()) << summary.dump();
    return summary["fighterPosition"]["z"].get<float>();
  };
  EXPECT_NEAR(depthAfter(1.0f), 0.0f, 1e-4f);
  EXPECT_GT(depthAfter(3.0f), 1.2f) << "Up+Right walks away from the camera";
  EXPECT_LT(depthAfter(6.0f), -0.3f) << "Down+Left walks back past the middle";
}

// Every action the fighter is sent during a minute of the street, by bot skill.
struct ActionLog {
  std::map<std::string, int> pressed;
  // Times of the punches and kicks within the last second, oldest first.
  std::deque<float> attackTimes;
  int mostAttacksInASecond = 0;
};

class BotSkillScenarioTest : public ReplayScenarioTest {
 protected:
  ActionLog Fight(app::BotSkill skill, float seconds) {
    ActionLog seen;
    EXPECT_TRUE(platform::SceneManager::LoadSceneNow("01_Street"));
    auto actions = game::InputManager::onInputEvent.Subscribe(
        [&](const std::string& action, game::BUTTONSTATE state, const auto&) {
          if (state != game::BUTTONSTATE::PRESS) return;
          ++seen.pressed[action];
          if (action != "Punch" && action != "Kick") return;
          const float now = platform::Time::time();
          // The new time goes in before old ones are dropped, so the deque is never empty when its
          // front is read. With attacks at 10.0, 10.4 and 11.0, the last one drops 10.0, which is
          // exactly a second old, and leaves a count of 2.
          seen.attackTimes.push_back(now);
          while (seen.attackTimes.front() <= now - 1.0f) seen.attackTimes.pop_front();
          seen.mostAttacksInASecond = std::max(seen.mostAttacksInASecond, static_cast<int>(seen.attackTimes.size()));
        });
    app::AutoplayBot bot(skill);
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      // The bot acts before the frame runs, so its input is there for that frame to handle.
      bot.Tick(kFrame);
      platform::Runtime::Frame(kFrame);
    }
    return seen;
  }
};

TEST_F(BotSkillScenarioTest, EachSkillKeepsToItsHandicaps) {
  ActionLog novice = Fight(app::BotSkill::Novice, 90.0f);
  EXPECT_GT(novice.pressed["Punch"] + novice.pressed["Kick"], 20) << "the novice still fights";
  // Tested with count, since operator[] would add a zero entry for an action that was never
  // pressed.
  EXPECT_EQ(novice.pressed.count("Defend"), 0u) << "a novice never blocks";
  for (const auto& [action, count] : novice.pressed) {
    EXPECT_EQ(action.find("Special"), std::string::npos) << "a novice never uses a special";
    // rfind from position 0 can match only at the start, so this rejects names that begin with the
    // prefix and not those that merely contain it.
    EXPECT_NE(action.rfind("items.", 0), 0u) << "a novice never uses an item or weapon: " << action;
  }
  EXPECT_LE(novice.mostAttacksInASecond, app::AutoplayBot::kNoviceAttacksPerSecond);

  // Regular and expert both start from this seed, so their block counts are compared from the same
  // random state.
  FreshRun(12345);
  ActionLog regular = Fight(app::BotSkill::Regular, 90.0f);
  EXPECT_GT(regular.pressed["Defend"], 0) << "a regular blocks some of what it sees coming";
  EXPECT_GT(regular.pressed["Special"], 0) << "a regular fires the special once a slot is full";

  FreshRun(12345);
  ActionLog expert = Fight(app::BotSkill::Expert, 90.0f);
  EXPECT_GT(expert.pressed["Defend"], regular.pressed["Defend"]) << "the expert blocks more often";
}

}  // namespace
