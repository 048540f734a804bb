#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ShippedCanvasFixture.h"
#include "UiScreenshot.h"
#include "platform/ui/Image.h"
#include "ui/ConfirmationPopup.h"
#include "ui/LanguajeManager.h"
#include "ui/TextFormat.h"
#include "ui/UIManager.h"

namespace game {
namespace {

// Not a check: writes PNGs of the shipped screens for a person to look at.
//   rumble_tests --gtest_also_run_disabled_tests --gtest_filter='UIScreenshots.*'
// Pictures go to $RUMBLE_UI_SHOTS, else /tmp/rumble-ui-shots.
class UIScreenshots : public testing::ShippedCanvasTest {
 protected:
  // Each picture starts from a fresh runtime, so one screen's state never shows in the next.
  void Shoot(const std::string& language, const std::string& file, const std::function<void(UIManager&)>& stage) {
    platform::Runtime::Reset();
    platform::SceneManager::SetActiveScene(std::make_unique<platform::Scene>("Shots"));
    LoadShippedCanvas(language);
    ASSERT_FALSE(HasFatalFailure());
    stage(*ui);
    testing::WriteUiScreenshot(scene(), file);
  }
};

TEST_F(UIScreenshots, DISABLED_WriteScreens) {
  Shoot("Spanish", "main-menu-es.png", [&](UIManager& screens) {
    screens.ShowMenu("MainMenu");
    Advance(1.0f);
    Press(platform::KeyCode::DownArrow);
    Press(platform::KeyCode::DownArrow);
  });
  Shoot("English", "main-menu-quit-popup-en.png", [&](UIManager& screens) {
    screens.ShowMenu("MainMenu");
    Advance(1.0f);
    static_cast<UIPopup*>(screens.GetMenu("ConfirmationPopup"))->popup->ShowMessage(LanguajeManager::Text("exit.app"));
    Frames(1);
  });
  Shoot("Spanish", "hud-wave-alert-es.png", [&](UIManager& screens) {
    screens.ShowMenu("HUD");
    Advance(1.0f);
    screens.ShowAlert("wave", TextFormat::Format(LanguajeManager::Text("ingame.panel.wave"), 3));
    Advance(0.5f);
  });
  Shoot("English", "pause-en.png", [&](UIManager& screens) {
    screens.ShowMenu("HUD");
    screens.ShowMenu("Pause", false);
    Advance(1.0f);
  });
  Shoot("Spanish", "game-over-es.png", [&](UIManager& screens) {
    // What the game-over sequence leaves behind the screen: its own cover, faded to opaque.
    scene().Find("SeparatedCanvas/GameOverFader")->GetComponent<platform::Image>()->SetEnabled(true);
    screens.ShowMenu("GameOver");
    Advance(1.0f);
  });
  Shoot("Spanish", "options-es.png", [&](UIManager& screens) {
    screens.ShowMenu("MainMenu");
    screens.ShowMenu("OptionMenu", false);
    Advance(1.0f);
  });
  Shoot("English", "item-shop-coin-popup-en.png", [&](UIManager& screens) {
    screens.ShowMenu("MainMenu");
    screens.ShowMenu("ItemShop", false);
    Advance(1.0f);
    static_cast<UIPopup*>(screens.GetMenu("VideonConfirmationPopup"))
        ->popup->ShowMessage(TextFormat::Format(LanguajeManager::Text("message.video.gold.multiplier"), 500));
    Frames(1);
  });
}

}  // namespace
}  // namespace game
