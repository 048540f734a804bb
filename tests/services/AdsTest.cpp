/*
 * Follows a rewarded video from the request to its reported outcome, with three fixtures. The
 * first puts a scripted client in the shared slot, so a test chooses the outcome and counts what
 * the button's two static events announce. The second plays videos from the offline client on a
 * real overlay and drives them by clicks, a key press and passing time. The third reads that
 * client's settings from a file and an environment variable. In the overlay tests Client() has to
 * run before Show(), because the fixture holds no client until then.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../platform/resources/ContentFixture.h"
#include "../platform/ui/UiTestSupport.h"
#include "platform/Time.h"
#include "platform/input/KeyCode.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/services/AdVideoOverlay.h"
#include "platform/services/BuildSettings.h"
#include "platform/services/OfflineAdsClient.h"
#include "platform/services/ScriptedAdsClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/RewardedAdsButton.h"

namespace app {
// Declared by hand instead of through a header, so the name and parameters must stay in step with
// the definition or the tests no longer link.
void RegisterHudTypes();
}

namespace game {
namespace {

using platform::ShowResult;

// Counts what reaches the listeners of the two class-wide events.
struct Listeners {
  int viewed = 0;
  int errors = 0;
  // The callbacks write to the counters through this, so a Listeners has to stay where it was
  // built. Members are destroyed in reverse order, which means the subscriptions go before the
  // counters they write to.
  platform::Subscription onViewed = RewardedAdsButton::OnAdViewed.Subscribe([this] { ++viewed; });
  platform::Subscription onError = RewardedAdsButton::OnAdError.Subscribe([this] { ++errors; });
};

class RewardedAdsButtonTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterHudTypes();
    auto owned = std::make_unique<platform::ScriptedAdsClient>();
    // The shared slot takes ownership on the next line. The raw pointer kept here is good only
    // while that client stays in the slot.
    client = owned.get();
    platform::AdsClient::SetShared(std::move(owned));
  }
  RewardedAdsButton& MakeButton() {
    auto& button = scene().CreateGameObject("VideoButton").AddComponent<RewardedAdsButton>();
    // The component starts within this frame, and starting is what initialises the ads service, so
    // a button returned from here has already had its chance to do so.
    Frames(1);
    return button;
  }
  platform::ScriptedAdsClient* client = nullptr;
};

// Each row scripts one outcome and gives the change expected in both counters. A skipped video
// moves neither of them and shows up in the log alone.
TEST_F(RewardedAdsButtonTest, EachOutcomeIsLoggedAndOnlyFinishedAndFailedVideosAreAnnounced) {
  struct Case {
    ShowResult result;
    int viewed;
    int errors;
    const char* warning;
  };
  auto& button = MakeButton();
  for (const Case& c : std::vector<Case>{{ShowResult::FINISHED, 1, 0, "Ad finished."},
                                         {ShowResult::SKIPPED, 0, 0, "Ad skipped."},
                                         {ShowResult::FAILED, 0, 1, "The ad did not finish due to an error."}}) {
    SCOPED_TRACE(platform::ShowResultName(c.result));
    // Built anew for each row, so the counts start at zero and belong to this outcome only.
    Listeners heard;
    log.Clear();
    client->Script(c.result);
    button.ShowRewardedVideo();
    EXPECT_EQ(heard.viewed, c.viewed);
    EXPECT_EQ(heard.errors, c.errors);
    EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, c.warning));
  }
  // The vector is three copies of one name: each of the three rows asked for the same placement.
  EXPECT_EQ(client->shownPlacements, (std::vector<std::string>(3, "rewardedVideo")));

  Listeners heard;
  log.Clear();
  // The cast makes a value outside the three outcomes above, which must pass through without an
  // event or a log line. Neither counter can go below zero, so a sum of 0 proves that both stayed
  // still.
  button.HandleShowResult(static_cast<ShowResult>(7));  // not an outcome the service knows
  EXPECT_EQ(heard.viewed + heard.errors, 0);
  EXPECT_TRUE(log.entries().empty());
}

// The events belong to the class and not to one button, so a single video adds one to both
// listeners.
TEST_F(RewardedAdsButtonTest, OneFinishedVideoReachesEveryActiveListener) {
  auto& button = MakeButton();
  Listeners coinWindow;
  Listeners finalScore;
  client->Script(ShowResult::FINISHED);
  button.ShowRewardedVideo();
  EXPECT_EQ(coinWindow.viewed, 1);
  EXPECT_EQ(finalScore.viewed, 1);
}

TEST_F(RewardedAdsButtonTest, AnAnswerForAPlayerGoneWithItsScreenIsDropped) {
  auto& button = MakeButton();
  // Nothing was scripted, so the video stays open until the test answers it by hand further down.
  button.ShowRewardedVideo();
  ASSERT_TRUE(client->hasOpenVideo());
  scene().Destroy(&button.gameObject());
  Frames(1);
  Listeners heard;
  // The client still had an open video and accepts the answer, but the button that asked is gone,
  // so no event may follow.
  EXPECT_TRUE(client->Answer(ShowResult::FINISHED));
  EXPECT_EQ(heard.viewed, 0);
}

TEST_F(RewardedAdsButtonTest, TheFirstToStartInitialisesTheServiceWithTheBuildsIdentifier) {
  MakeButton();
  ASSERT_EQ(client->initializations.size(), 1u);
  EXPECT_EQ(client->initializations[0].gameId, platform::BuildSettings::adsGameId());
  EXPECT_TRUE(client->initializations[0].testMode) << "a video player alone runs in test mode";
  // The second button starts after the service is initialised, so the number of recorded calls
  // stays at 1.
  MakeButton();
  EXPECT_EQ(client->initializations.size(), 1u) << "an initialised service is left alone";

  // The level's manager always initialises, without test mode; the service keeps the first.
  auto prefab = platform::Resources::LoadPrefab("Manager/AdManager");
  ASSERT_TRUE(prefab);
  auto* manager = scene().Instantiate(*prefab);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetComponent<AdManager>()->gameID, "") << "the identifier is a build setting";
  Frames(1);
  ASSERT_EQ(client->initializations.size(), 2u);
  EXPECT_EQ(client->initializations[1].gameId, platform::BuildSettings::adsGameId());
  EXPECT_FALSE(client->initializations[1].testMode);

  auto& authored = scene().CreateGameObject("Other").AddComponent<AdManager>();
  // Set before the manager's first frame, so it is in place when the manager starts and is passed
  // on in place of the build setting.
  authored.gameID = "7654321";
  Frames(1);
  EXPECT_EQ(client->initializations.back().gameId, "7654321");
}

// The offline service over a real scene: the overlay is found, watched, clicked and skipped
// the way a player would.
class OfflineAdsTest : public testing_support::UiTest {
 protected:
  // Digits only, unlike the id refused in the failure table below. One test also searches the log
  // for this text, so it should not be something an ordinary message could contain.
  static constexpr const char* kGameId = "4815162";

  void SetUp() override {
    UiTest::SetUp();
    app::RegisterHudTypes();
  }
  // Videos of 3 seconds keep the tests short.
  static platform::OfflineAdsClient::Settings Quick() {
    platform::OfflineAdsClient::Settings s;
    s.videoSeconds = 3.0f;
    return s;
  }
  // Replaces the client of an earlier call, so a reference returned before is dead after the next
  // one. Pass false to get a service that has not been initialised.
  platform::OfflineAdsClient& Client(platform::OfflineAdsClient::Settings settings = Quick(), bool initialise = true) {
    client = std::make_unique<platform::OfflineAdsClient>(settings);
    if (initialise) client->Initialize(kGameId, false);
    return *client;
  }
  void Show(const std::string& placement = "rewardedVideo") {
    // Answers are appended, not overwritten, so a test sees their order and would notice a video
    // that answered twice.
    client->Show(placement, [this](ShowResult r) { outcomes.push_back(r); });
  }
  platform::GameObject* Overlay() { return scene().Find(platform::AdVideoOverlay::kObjectName); }
  // The path is relative to the overlay's own transform, which is why it starts at Backdrop. The
  // overlay must be on screen when this is called.
  platform::GameObject& Part(const std::string& path) {
    auto* t = Overlay() ? Overlay()->transform().Find(path) : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  }
  std::string SecondsShown() { return Part("Backdrop/Panel/Screen/SecondsLeft").GetComponent<platform::Text>()->text; }
  platform::Vector2 Centre(const std::string& path) {
    // Takes the position from the finished layout, so the clicks follow a part that is moved or
    // resized.
    return platform::RectTransform::LayoutOf(Part(path)).screen().center();
  }

  std::unique_ptr<platform::OfflineAdsClient> client;
  std::vector<ShowResult> outcomes;
};

TEST_F(OfflineAdsTest, AVideoWatchedToTheEndAndClosedIsFinished) {
  Client();
  Show();
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_TRUE(client->isShowing());
  Frames(1);
  EXPECT_EQ(SecondsShown(), "3");
  // Exactly one of the two buttons is up at a time: Skip while the video runs, Close once it is
  // over.
  EXPECT_TRUE(Part("Backdrop/Panel/SkipButton").activeSelf());
  EXPECT_FALSE(Part("Backdrop/Panel/CloseButton").activeSelf());
  Advance(1.0f);
  EXPECT_EQ(SecondsShown(), "2");
  // With the second already passed this makes 3.1 of 3 seconds. The surplus keeps the check away
  // from the exact moment the video ends.
  Advance(2.1f);
  EXPECT_EQ(SecondsShown(), "0");
  EXPECT_FALSE(Part("Backdrop/Panel/SkipButton").activeSelf());
  ASSERT_TRUE(Part("Backdrop/Panel/CloseButton").activeSelf());
  EXPECT_TRUE(outcomes.empty()) << "nothing is reported until the player closes the video";

  Click(Centre("Backdrop/Panel/CloseButton"));
  EXPECT_EQ(outcomes, (std::vector<ShowResult>{ShowResult::FINISHED}));
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_FALSE(client->isShowing());
  EXPECT_FALSE(log.Contains(kGameId)) << "the game id is never written to the log";
}

TEST_F(OfflineAdsTest, SkippingOrTheBackKeyEndsTheVideoAsSkipped) {
  Client();
  Show();
  Advance(1.0f);
  Click(Centre("Backdrop/Panel/SkipButton"));
  EXPECT_EQ(outcomes, (std::vector<ShowResult>{ShowResult::SKIPPED}));
  EXPECT_EQ(Overlay(), nullptr);

  Show();
  Advance(0.5f);
  Press(platform::KeyCode::Escape);
  EXPECT_EQ(outcomes, (std::vector<ShowResult>{ShowResult::SKIPPED, ShowResult::SKIPPED}));
  // Longer than a whole 3 second video, so a countdown left running after the skip would have had
  // time to report a second outcome.
  Advance(5.0f);
  EXPECT_EQ(outcomes.size(), 2u) << "each video answers once";
}

TEST_F(OfflineAdsTest, TheCountdownRunsWhileTheGameIsPaused) {
  Client();
  // Game time stands still from here on, so the countdown can only advance if it is measured in
  // unscaled time.
  platform::Time::SetTimeScale(0.0f);
  const float gameTime = platform::Time::time();
  Show();
  Frames(1);
  Advance(1.5f);
  // About 1.5 of the 3 seconds are left and the label reads 2, so it rounds up to whole seconds.
  EXPECT_EQ(SecondsShown(), "2");
  Advance(1.6f);
  ASSERT_TRUE(Part("Backdrop/Panel/CloseButton").activeSelf());
  Click(Centre("Backdrop/Panel/CloseButton"));
  EXPECT_EQ(outcomes, (std::vector<ShowResult>{ShowResult::FINISHED}));
  EXPECT_EQ(platform::Time::time(), gameTime) << "the game stayed paused";
}

TEST_F(OfflineAdsTest, TheVideoCoversTheGamesControls) {
  Client();
  auto& canvas = MakeCanvas("Game");
  // Covers the point (200, 200) that is clicked below, so only something lying above the button
  // can keep that click from it.
  auto& gameButton = MakeElement("Play", canvas, {0, 0}, {1280, 720}).AddComponent<platform::Button>();
  int pressed = 0;
  auto listening = gameButton.AddListener([&] { ++pressed; });
  Frames(1);
  Show();
  Frames(1);
  Click({200.0f, 200.0f});
  EXPECT_EQ(pressed, 0);
  Click(Centre("Backdrop/Panel/SkipButton"));
  Click({200.0f, 200.0f});
  // One press in all: the click before the skip and the click on Skip itself both stopped at the
  // overlay, and only the last one got through.
  EXPECT_EQ(pressed, 1);
}

TEST_F(OfflineAdsTest, AVideoThatCannotPlayFailsAtOnceWithAReason) {
  struct Case {
    const char* name;
    // Leaves the client in a state where the next Show must be refused. The reason is only a
    // fragment of the warning expected for it.
    std::function<void()> arrange;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"forced by the settings",
       [this] {
         auto s = Quick();
         s.forceFailure = true;
         Client(s);
       },
       "forced"},
      {"not initialised", [this] { Client(Quick(), false); }, "before the service was initialised"},
      {"malformed game id",
       [this] {
         Client(Quick(), false);
         client->Initialize("12ab", false);
       },
       "valid game id"},
      {"unknown placement",
       [this] {
         auto s = Quick();
         // With only this name listed, the placement that Show asks for by default is refused.
         s.placements = {"coins"};
         Client(s);
       },
       "unknown placement"},
      {"already showing",
       [this] {
         Client();
         // This first video has an empty callback, so the one entry in outcomes comes from the
         // second request.
         client->Show("rewardedVideo", {});
       },
       "already showing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    outcomes.clear();
    // Cleared before the case is arranged, so a warning given during Initialize counts as well as
    // one given by Show.
    log.Clear();
    c.arrange();
    // In the last case an overlay is up beforehand and has to survive the refusal, so the check
    // compares before with after.
    const bool wasShowing = Overlay() != nullptr;
    Show();
    EXPECT_EQ(outcomes, (std::vector<ShowResult>{ShowResult::FAILED}));
    EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, c.reason));
    EXPECT_EQ(Overlay() != nullptr, wasShowing) << "no overlay for a failed video";
    if (Overlay()) scene().Destroy(Overlay());
    Frames(1);
  }
}

TEST_F(OfflineAdsTest, AVideoClosedWithItsSceneAnswersNobodyAndFreesTheService) {
  Client();
  Show();
  Frames(1);
  // The old scene takes its overlay along. The callback is not called, yet the service must count
  // as free again, or it would refuse the next video.
  platform::SceneManager::SetActiveScene(std::make_unique<platform::Scene>("Next"));
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "closed with its scene"));
  EXPECT_TRUE(outcomes.empty());
  EXPECT_FALSE(client->isShowing());
  Show();
  EXPECT_NE(Overlay(), nullptr) << "the next scene can show a video";
}

TEST_F(OfflineAdsTest, TheFirstInitialisationDecidesTheMode) {
  auto& c = Client(Quick(), false);
  c.Initialize(kGameId, true);
  // The later call asks for the opposite mode and changes nothing, so the overlay still carries
  // its test mode label.
  c.Initialize(kGameId, false);
  EXPECT_TRUE(c.testMode());
  Show();
  EXPECT_TRUE(Part("Backdrop/Panel/TestMode").activeSelf());
}

// The offline service's settings come from the build settings file and the environment.
class OfflineAdsSettingsTest : public testing_support::ContentTest {
 protected:
  void TearDown() override {
    // The variable belongs to the whole process and would otherwise reach the tests that run after
    // this one.
    unsetenv(platform::OfflineAdsClient::kFailEnv);
    ContentTest::TearDown();
  }
};

TEST_F(OfflineAdsSettingsTest, TheBuildSettingsAndTheEnvironmentConfigureTheService) {
  // The shell that runs the tests may have set it already.
  unsetenv(platform::OfflineAdsClient::kFailEnv);
  auto s = platform::OfflineAdsClient::SettingsFromBuild();
  EXPECT_FLOAT_EQ(s.videoSeconds, 5.0f) << "no settings file: the defaults";
  EXPECT_FALSE(s.forceFailure);
  EXPECT_TRUE(s.placements.empty());

  Write(
      "BuildSettings.json",
      R"({"adsGameId": "1234567", "adsVideoSeconds": 8, "adsForceFailure": true, "adsPlacements": ["rewardedVideo"]})");
  s = platform::OfflineAdsClient::SettingsFromBuild();
  EXPECT_FLOAT_EQ(s.videoSeconds, 8.0f);
  EXPECT_TRUE(s.forceFailure);
  EXPECT_EQ(s.placements, (std::vector<std::string>{"rewardedVideo"}));

  // The file still says true, so a false here shows that the variable can switch the failure off.
  setenv(platform::OfflineAdsClient::kFailEnv, "0", 1);
  EXPECT_FALSE(platform::OfflineAdsClient::SettingsFromBuild().forceFailure) << "the environment wins";
  // The file no longer mentions the switch, so the true below can come only from the variable.
  Write("BuildSettings.json", R"({"adsGameId": "1234567"})");
  setenv(platform::OfflineAdsClient::kFailEnv, "1", 1);
  EXPECT_TRUE(platform::OfflineAdsClient::SettingsFromBuild().forceFailure);
}

TEST_F(OfflineAdsSettingsTest, MalformedSettingsAreReportedAndLeaveTheDefaults) {
  // Every value has the wrong type. Each one falls back to its own default and is named in a
  // warning, the environment variable included.
  Write("BuildSettings.json", R"({"adsVideoSeconds": "long", "adsForceFailure": "yes", "adsPlacements": [1, 2]})");
  setenv(platform::OfflineAdsClient::kFailEnv, "maybe", 1);
  const auto s = platform::OfflineAdsClient::SettingsFromBuild();
  EXPECT_FLOAT_EQ(s.videoSeconds, 5.0f);
  EXPECT_FALSE(s.forceFailure);
  EXPECT_TRUE(s.placements.empty());
  for (const char* field : {"adsVideoSeconds", "adsForceFailure", "adsPlacements", "RUMBLEROW_ADS_FAIL"}) {
    EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, field)) << field;
  }
  // A proper number this time, but a video of no length is not accepted either, and the default of
  // 5 seconds stands.
  Write("BuildSettings.json", R"({"adsVideoSeconds": 0})");
  EXPECT_FLOAT_EQ(platform::OfflineAdsClient::SettingsFromBuild().videoSeconds, 5.0f);
}

}  // namespace
}  // namespace game
