/*
 * Brings up the game-over screen, feeds it a final score and checks the offer to double that score
 * by video, the popups and the way back to the main menu. A scripted ads client decides how a
 * video ends; a finished one leads the screen to raise its request for the doubling. RunEnd
 * answers that request in place of the game manager and writes the new score back, so the captions
 * show the whole round trip. EndRun sets the points and shows the screen, so it has to come before
 * any video or button press.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "HudFixture.h"
#include "platform/SceneManager.h"
#include "platform/input/KeyCode.h"
#include "platform/services/AdVideoOverlay.h"
#include "platform/services/OfflineAdsClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiAnimator.h"
#include "services/RewardedAdsButton.h"
#include "ui/GameOverScrn.h"
#include "ui/UIFader.h"
#include "ui/UIFinalScore.h"

namespace game {
namespace {

using platform::ShowResult;

// Stands in for the game manager's end of the run: doubles the points on every watched video
// (saturating at the largest 32-bit value) and writes them back, and credits them on leaving.
// Made after the runtime reset, which drops every listener of the class-wide events.
struct RunEnd {
  explicit RunEnd(GameOverScrn* s) : screen(s) {}
  GameOverScrn* screen;
  std::int32_t points = 0;
  int doubled = 0;
  int credited = 0;
  // Both handlers capture this, so a RunEnd must stay at one address; the fixture holds it by
  // unique_ptr. The counters are declared above, so they are initialised before anything can be
  // heard.
  platform::Subscription onDoubled = UIFinalScore::OnDoubledScore.Subscribe([this] {
    ++doubled;
    // The test comes before the multiplication because signed overflow is undefined: 1250 gives
    // 2500, while 1500000000 is above 1073741823 and gives 2147483647.
    points =
        points > std::numeric_limits<std::int32_t>::max() / 2 ? std::numeric_limits<std::int32_t>::max() : points * 2;
    screen->UpdateFinalScore(points);
  });
  platform::Subscription onBack = GameOverScrn::OnBackAfterGameOver.Subscribe([this] { ++credited; });
};

// The shipped game-over screen in Spanish, brought up as the end of a run does it.
class GameOverTest : public testing::ShippedUiTest {
 protected:
  void SetUp() override {
    ShippedUiTest::SetUp();
    BringUp("Spanish");
    UI_Screen* menu = ui->GetMenu("GameOver");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->UI_Gameobject, nullptr);
    screen = menu->UI_Gameobject->GetComponentInChildren<GameOverScrn>(true);
    ASSERT_NE(screen, nullptr);
    run = std::make_unique<RunEnd>(screen);
  }

  // Keeps the order of a run's end: cover the HUD with a two-second fade, hide every screen, set
  // the score, then show the game-over menu and give it a second to appear. A failed ASSERT here
  // leaves only this helper, not the calling test.
  void EndRun(std::int32_t points) {
    run->points = points;
    ui->ShowMenu("HUD");
    Advance(1.0f);
    ASSERT_NE(screen->Fader(), nullptr);
    screen->Fader()->Fade(UIFader::FADE::FadeOut, 2.0f, 0.0f);
    Advance(2.0f);
    ui->DisableAllScreens();
    screen->UpdateFinalScore(points);
    ui->ShowMenu("GameOver");
    Advance(1.0f);
  }

  void WatchDoubleScoreVideo(ShowResult outcome) {
    // The outcome has to be set before the click, because the click is what starts the video.
    ads->Script(outcome);
    Click(Centre("GameOver/DoubleScoreButton"));
  }
  bool PopupShown() { return At("GameOver/RewardPopup").activeSelf(); }
  void ClosePopup() { Click(Centre("GameOver/RewardPopup/Container/OkButton")); }

  GameOverScrn* screen = nullptr;
  std::unique_ptr<RunEnd> run;
};

TEST_F(GameOverTest, TheScreenFadesInBehindItsCoverAndShowsTheRunInSpanish) {
  EXPECT_EQ(screen->Fader(), At("GameOverFader").GetComponent<UIFader>()) << "the cover beside the screen";
  EndRun(1250);
  EXPECT_FLOAT_EQ(Get<platform::Image>("GameOverFader").color.a, 1.0f);
  EXPECT_EQ(Caption("GameOver/Title"), "Fin de la partida");
  EXPECT_EQ(Caption("GameOver/Subtitle"), "Te han noqueado. ¡Levántate y vuelve a intentarlo!");
  EXPECT_EQ(Caption("GameOver/DoubleScoreButton/Label"), "Doblar puntuación");
  EXPECT_EQ(Caption("GameOver/BackButton/Label"), "Menú principal");
  EXPECT_EQ(Caption("GameOver/FinalScore/Label"), "Tu puntuación");
  EXPECT_EQ(Caption("GameOver/FinalScore/Value"), "1250");
  EXPECT_FALSE(PopupShown());
}

// The score is doubled once a run: the offer then greys out, and neither pressing it again nor
// a video finished for another offer doubles it a second time.
TEST_F(GameOverTest, TheFirstWatchedVideoDoublesTheScoreOnceAndGreysTheOfferOut) {
  EndRun(1250);
  auto& animator = Get<platform::UiAnimator>("GameOver/FinalScore/Value");
  auto& offer = Get<platform::Button>("GameOver/DoubleScoreButton");
  EXPECT_TRUE(offer.IsInteractable());
  WatchDoubleScoreVideo(ShowResult::FINISHED);
  EXPECT_EQ(Caption("GameOver/FinalScore/Value"), "2500");
  EXPECT_TRUE(animator.isPlaying());
  EXPECT_EQ(animator.currentState(), "reward");
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(Caption("GameOver/RewardPopup/Container/Message"), "¡Recompensa recibida!");
  EXPECT_EQ(Caption("GameOver/RewardPopup/Container/OkButton/Label"), "Aceptar");
  ClosePopup();
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(offer.IsInteractable()) << "used: greyed out";
  EXPECT_EQ(offer.CurrentTint(), offer.disabledColor);
  EXPECT_LT(platform::CanvasGroup::Combined(offer.gameObject()).alpha, 1.0f) << "its caption fades with it";

  // Ends the animation of the first reward, so that one found playing later could only come from a
  // second doubling.
  animator.Finish();
  WatchDoubleScoreVideo(ShowResult::FINISHED);
  offer.Press();  // even fired from code, the offer shows no second video
  RewardedAdsButton::OnAdViewed.Raise();
  EXPECT_EQ(Caption("GameOver/FinalScore/Value"), "2500");
  EXPECT_FALSE(animator.isPlaying());
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(run->doubled, 1);
  // One placement in the list: neither the second click nor Press reached the ads client.
  EXPECT_EQ(ads->shownPlacements, (std::vector<std::string>(1, "rewardedVideo")));
}

TEST_F(GameOverTest, ASkippedVideoChangesNothingAndShowsNoPopup) {
  EndRun(1250);
  auto& animator = Get<platform::UiAnimator>("GameOver/FinalScore/Value");
  // Clears any animation begun when the screen was shown; the check at the end then speaks for the
  // video alone.
  animator.Finish();
  WatchDoubleScoreVideo(ShowResult::SKIPPED);
  EXPECT_EQ(Caption("GameOver/FinalScore/Value"), "1250");
  EXPECT_EQ(run->doubled, 0);
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(animator.isPlaying());
}

TEST_F(GameOverTest, AFailedVideoExplainsItselfAndKeepsTheScore) {
  EndRun(1250);
  WatchDoubleScoreVideo(ShowResult::FAILED);
  EXPECT_EQ(Caption("GameOver/FinalScore/Value"), "1250");
  EXPECT_EQ(run->doubled, 0);
  // Unlike a skipped video, a failed one does open the popup, with its own message.
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(Caption("GameOver/RewardPopup/Container/Message"),
            "No se ha podido reproducir el vídeo. Inténtalo de nuevo más tarde.");
}

TEST_F(GameOverTest, DoublingAScoreNearTheLimitStopsAtTheLargestValue) {
  EndRun(1500000000);
  WatchDoubleScoreVideo(ShowResult::FINISHED);
  // The plain double would be 3000000000. RunEnd applies the limit; the screen's part is to show
  // all ten digits.
  EXPECT_EQ(Caption("GameOver/FinalScore/Value"), "2147483647");
}

TEST_F(GameOverTest, AHiddenScreenHearsNoVideo) {
  EndRun(1250);
  ui->DisableAllScreens();
  // The event still goes out, but a screen that is not shown must not ask for a doubling.
  RewardedAdsButton::OnAdViewed.Raise();
  EXPECT_EQ(run->doubled, 0);
}

TEST_F(GameOverTest, LeavingCreditsThePointsOnceAndGoesToTheMainMenu) {
  EndRun(1250);
  WatchDoubleScoreVideo(ShowResult::FINISHED);
  ClosePopup();
  Click(Centre("GameOver/BackButton"));
  EXPECT_EQ(run->credited, 1);
  Press(platform::KeyCode::Escape);  // the back key presses the same button during the switch
  Click(Centre("GameOver/BackButton"));
  EXPECT_EQ(run->credited, 1) << "a second press must not credit the run twice";
  // The scene changes only after a delay, which leaves time for the second press above; 1.2
  // seconds is enough to get past it.
  EXPECT_EQ(platform::SceneManager::ActiveScene()->name(), "Test");
  Advance(1.2f);
  EXPECT_EQ(platform::SceneManager::ActiveScene()->name(), GameOverScrn::kMainMenuScene);
}

// The same flow with the offline video service: the player watches the countdown to the end.
TEST_F(GameOverTest, WatchingTheOfflineVideoToTheEndDoublesTheScore) {
  platform::OfflineAdsClient::Settings quick;
  quick.videoSeconds = 2.0f;
  // Replaces the scripted client, so this test clicks the offer itself: WatchDoubleScoreVideo
  // would script a client that is no longer the shared one.
  platform::AdsClient::SetShared(std::make_unique<platform::OfflineAdsClient>(quick));
  EndRun(1250);
  Click(Centre("GameOver/DoubleScoreButton"));
  platform::GameObject* overlay = scene().Find(platform::AdVideoOverlay::kObjectName);
  ASSERT_NE(overlay, nullptr) << "the build's game id starts the service";
  Click(Centre("GameOver/BackButton"));  // covered by the video
  EXPECT_EQ(run->credited, 0);
  // Just past the two-second countdown, when the close button is active; the doubled score is
  // checked after that button is clicked.
  Advance(2.2f);
  auto& close = overlay->transform().Find("Backdrop/Panel/CloseButton")->gameObject();
  ASSERT_TRUE(close.activeSelf());
  Click(platform::RectTransform::LayoutOf(close).screen().center());
  EXPECT_EQ(Caption("GameOver/FinalScore/Value"), "2500");
  EXPECT_TRUE(PopupShown());
}

}  // namespace
}  // namespace game
