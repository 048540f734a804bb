#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ShopFixture.h"
#include "platform/services/AdVideoOverlay.h"
#include "platform/services/OfflineAdsClient.h"

namespace game::testing {
namespace {

using platform::KeyCode;

// The shipped menu scene driven by keys only, with the offline video service that the game
// ships: every window and popup opens focused and gives the focus back where it came from.
class FocusJourneyTest : public ShopUiTest {
 protected:
  void SetUp() override {
    ShopUiTest::SetUp();
    platform::OfflineAdsClient::Settings settings;
    settings.videoSeconds = 3.0f;
    auto offline = std::make_unique<platform::OfflineAdsClient>(settings);
    offline->Initialize("1234567", false);
    videos = offline.get();
    platform::AdsClient::SetShared(std::move(offline));
    StoreDefaults();
  }
  platform::EventSystem& events() { return *scene().FindSystem<platform::EventSystem>(); }
  // Keys, then long enough for the fade of a newly shown screen.
  void Keys(std::initializer_list<KeyCode> keys) {
    PressAll(keys);
    Advance(1.0f);
  }

  platform::OfflineAdsClient* videos = nullptr;
};

TEST_F(FocusJourneyTest, TheShopVideoOpensFocusedEachStepAndEveryCloseGivesTheFocusBack) {
  BringUp();
  ASSERT_EQ(Focused(), "StartButton");
  Keys({KeyCode::DownArrow, KeyCode::Return});
  ASSERT_TRUE(Shown("ItemShop"));
  Keys({KeyCode::RightArrow, KeyCode::UpArrow});
  ASSERT_EQ(Focused(), "GetCoinsButton");

  Keys({KeyCode::Return});
  ASSERT_TRUE(Shown("VideonConfirmationPopup"));
  EXPECT_EQ(Focused(), "OkButton") << "the question opens on yes";
  Keys({KeyCode::Return});
  ASSERT_NE(videos->overlay(), nullptr);
  EXPECT_EQ(Focused(), "SkipButton") << "the video takes the focus";
  EXPECT_TRUE(events().focusVisible());

  Advance(2.5f);  // the countdown ends: Skip turns into Close, and the focus follows
  ASSERT_TRUE(videos->overlay() && videos->overlay()->ended());
  EXPECT_EQ(Focused(), "CloseButton");
  Keys({KeyCode::Return});
  EXPECT_EQ(videos->overlay(), nullptr);
  ASSERT_TRUE(Shown("ConfirmationPopup"));
  EXPECT_EQ(okPopup->popupMessage->text, "Reward received!");
  EXPECT_EQ(Focused(), "OkButton");
  EXPECT_EQ(StoredCoins(), 250 + Constants::VideoCoinReward);

  Keys({KeyCode::Return});
  EXPECT_FALSE(Shown("ConfirmationPopup"));
  EXPECT_EQ(Focused(), "GetCoinsButton") << "back to the + that started it all";
  Keys({KeyCode::Escape});
  EXPECT_FALSE(Shown("ItemShop"));
  EXPECT_EQ(Focused(), "ShopButton");
}

TEST_F(FocusJourneyTest, ClosingAWindowReturnsToTheButtonThatOpenedItAndTheQuitQuestionOpensOnCancel) {
  BringUp();
  // Options, then Statistics from there: back out one at a time.
  Keys({KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::Return});
  ASSERT_TRUE(Shown("OptionMenu"));
  EXPECT_EQ(Focused(), "SoundToggle");
  Keys({KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::Return});
  ASSERT_TRUE(Shown("StatsMenu"));
  Keys({KeyCode::Escape});
  EXPECT_EQ(Focused(), "StatsButton");
  Keys({KeyCode::Escape});
  EXPECT_FALSE(Shown("OptionMenu"));
  EXPECT_EQ(Focused(), "OptionsButton");

  Keys({KeyCode::UpArrow, KeyCode::Return});
  ASSERT_TRUE(Shown("CharacterShop"));
  Keys({KeyCode::Escape});
  EXPECT_EQ(Focused(), "CharactersButton");

  // The quit question (Escape on the menu): a stray Return answers no, and the focus goes back.
  Keys({KeyCode::Escape});
  ASSERT_TRUE(Shown("ConfirmationPopup"));
  EXPECT_EQ(Focused(), "CancelButton");
  Keys({KeyCode::Return});
  EXPECT_FALSE(Shown("ConfirmationPopup"));
  EXPECT_FALSE(platform::Application::quitRequested());
  EXPECT_EQ(Focused(), "CharactersButton");
  // Asked from the quit button itself, it returns there; a window opened next returns to its own.
  Keys({KeyCode::RightArrow});
  ASSERT_EQ(Focused(), "DifficultyButton");  // the status line lies between the menu and the quit button
  Keys({KeyCode::RightArrow});
  ASSERT_EQ(Focused(), "QuitButton");
  Keys({KeyCode::Return, KeyCode::Escape});
  EXPECT_EQ(Focused(), "QuitButton");
  Keys({KeyCode::LeftArrow});
  ASSERT_EQ(Focused(), "DifficultyButton");
  Keys({KeyCode::LeftArrow});
  ASSERT_EQ(Focused(), "OptionsButton");
  Keys({KeyCode::Return});
  ASSERT_TRUE(Shown("OptionMenu"));
  Keys({KeyCode::Escape});
  EXPECT_EQ(Focused(), "OptionsButton");
}

}  // namespace
}  // namespace game::testing
