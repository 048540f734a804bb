/*
 * Checks the words and the layout of the shipped UI: a Spanish walk through the test video, the
 * touch buttons and the options, the centring of popup buttons, and the presence of the frame-rate
 * counter. Default records are stored during set-up, so a test can bring the menu up straight
 * away. The counter test does not do so: it creates the canvas itself, once for each version of
 * the settings file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "ShopFixture.h"
#include "platform/services/AdVideoOverlay.h"
#include "platform/services/OfflineAdsClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/CoinWindow.h"

namespace game::testing {
namespace {

// What the shipped menu scene puts on screen: words in the player's language, popups laid out
// for the buttons they show, and the frame-rate counter only when the settings ask for it.
class ScreenWordsTest : public ShopUiTest {
 protected:
  void SetUp() override {
    ShopUiTest::SetUp();
    StoreDefaults();
  }
  // Searches below any root, so it also serves trees that Caption is not used for, such as the
  // video overlay. A missing label yields a marker with its path, which makes the failed
  // comparison say what was not found.
  std::string Label(const platform::GameObject& root, const std::string& path) {
    const auto* t = root.transform().Find(path);
    const auto* text = t ? t->gameObject().GetComponent<platform::Text>() : nullptr;
    return text ? text->text : "<no label " + path + ">";
  }
  float CentreX(const std::string& path) { return Centre(path).x; }
};

TEST_F(ScreenWordsTest, TheVideoTheTouchButtonsAndTheOptionsSpeakSpanish) {
  auto offline = std::make_unique<platform::OfflineAdsClient>();
  offline->Initialize("1234567", true);
  // The plain pointer must be taken before the move: SetShared receives the ownership, while the
  // test still needs the client to reach its overlay.
  platform::OfflineAdsClient* videos = offline.get();
  platform::AdsClient::SetShared(std::move(offline));
  BringUp("Spanish");

  itemShop->ShowShop();  // the coin window's video player lives in the shop
  Advance(1.0f);
  // Asking for coins only raises the question popup. The video, and with it the overlay, comes
  // after OK is clicked.
  itemShop->coinWindow->GetCoins();
  Click(Centre("VideonConfirmationPopup/Container/OkButton"));
  ASSERT_NE(videos->overlay(), nullptr);
  const platform::GameObject& video = videos->overlay()->gameObject();
  EXPECT_EQ(Label(video, "Backdrop/Panel/Title"), "Vídeo");
  EXPECT_EQ(Label(video, "Backdrop/Panel/TestMode"), "modo de prueba");
  EXPECT_EQ(Label(video, "Backdrop/Panel/SkipButton/Label"), "Saltar");
  EXPECT_EQ(Label(video, "Backdrop/Panel/CloseButton/Label"), "Cerrar");

  ui->ShowIngameControls();
  Frames(1);
  // Spelling out std::pair in the first entry fixes the element type, so the entries after it can
  // be plain braces.
  for (const auto& [button, word] :
       {std::pair{"Run", "Correr"}, {"Defend", "Cubrir"}, {"Punch", "Puño"}, {"Jump", "Saltar"}, {"Kick", "Patada"}}) {
    EXPECT_EQ(Caption(std::string("ZedTouchScreenControls/ButtonsArea/") + button + "Button/Label"), word);
    EXPECT_TRUE(At(std::string("ZedTouchScreenControls/ButtonsArea/") + button + "Button")
                    .GetComponent<platform::Image>()
                    ->sprite.empty())
        << button << ": no English initial drawn on it";
  }

  optionWindow->ShowWindow();
  Frames(1);
  for (const auto& [button, word] : {std::pair{"Share", "Compartir"},
                                     {"MoreApps", "Más juegos"},
                                     {"Rate", "Valóranos"},
                                     {"Logout", "Cerrar sesión"}}) {
    const std::string path = std::string("OptionMenu/Panel/") + button + "Button";
    EXPECT_EQ(Caption(path + "/Label"), word);
    // Nothing behind them in this build: shown, but not pressable or reachable by the keys.
    EXPECT_FALSE(At(path).GetComponent<platform::Button>()->IsInteractable());
  }
}

TEST_F(ScreenWordsTest, AMessageWithOnlyOkCentresItAndAQuestionCentresItsPair) {
  BringUp();
  // The container's centre is the yardstick for both layouts, with half a pixel allowed for
  // rounding.
  const float middle = CentreX("ConfirmationPopup/Container");
  okPopup->ShowOKMessage("Reward received!");
  Frames(1);
  EXPECT_NEAR(CentreX("ConfirmationPopup/Container/OkButton"), middle, 0.5f);

  // The same popup is used again on purpose: OK was just centred alone and now has to move aside
  // for Cancel.
  okPopup->ShowMessage("Quit?");
  Frames(1);
  const float ok = CentreX("ConfirmationPopup/Container/OkButton");
  const float cancel = CentreX("ConfirmationPopup/Container/CancelButton");
  EXPECT_LT(ok, cancel);
  // It is the midpoint of the pair that must be central: OK at 560 and Cancel at 720 would give
  // 640.
  EXPECT_NEAR((ok + cancel) / 2.0f, middle, 0.5f);
}

TEST_F(ScreenWordsTest, TheFrameRateCounterShowsOnlyWhenTheSettingsSwitchItOn) {
  struct Case {
    const char* name;
    const char* settings;  // the GameSettings file, or null for none
    bool shown;
  };
  // Left open after the last key. Each case appends its value and the closing brace, so "true}"
  // completes the JSON.
  const std::string record = R"({"type": "GameSettings", "framerate": 60, "gameVersion": "1.0.5", "showFPSCounter": )";
  // BringUp is not called in this test, so the language manager is created and initialized by hand
  // before the first canvas.
  Create("Manager/LanguajeManager")->GetComponent<LanguajeManager>()->Init();
  for (const Case& c : {Case{"on", "true}", true}, Case{"off", "false}", false}, Case{"no record", nullptr, false}}) {
    SCOPED_TRACE(c.name);
    if (c.settings) {
      Write("GameSettings.json", record + c.settings);
    } else {
      // The earlier rounds wrote this file. It is removed and the cache is cleared as well, so
      // that their settings cannot be served from memory.
      std::filesystem::remove(platform::Resources::contentRoot() / "GameSettings.json");
      platform::Resources::ClearCache();
    }
    platform::GameObject* canvas = Create("UI/SeparatedCanvas");
    ASSERT_NE(canvas, nullptr);
    Advance(1.0f);
    ASSERT_EQ(canvas->transform().Find("FPSCounter") != nullptr, c.shown);
    if (c.shown) {
      EXPECT_EQ(Label(*canvas, "FPSCounter"), "60 FPS");
    }
    // The canvas is destroyed and a frame is run, so that the next round starts without it.
    scene().Destroy(canvas);
    Frames(1);
  }
}

}  // namespace
}  // namespace game::testing
