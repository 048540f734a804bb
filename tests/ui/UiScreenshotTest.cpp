#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../platform/ui/UiTestSupport.h"
#include "app/desktop/SdlPainter.h"
#include "app/desktop/UiRenderer.h"
#include "platform/Application.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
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
class UIScreenshots : public testing_support::UiTest {
 protected:
  void Shoot(const std::string& language, const std::string& file, const std::function<void(UIManager&)>& stage) {
    platform::Runtime::Reset();
    scene_ = &platform::SceneManager::SetActiveScene(std::make_unique<platform::Scene>("Shots"));
    platform::Application::SetSystemLanguage(language);
    scene().Instantiate(*platform::Resources::LoadPrefab("Manager/LanguajeManager"))->GetComponent<LanguajeManager>()->Init();
    auto* root = scene().Instantiate(*platform::Resources::LoadPrefab("UI/SeparatedCanvas"));
    ASSERT_NE(root, nullptr);
    auto& ui = *root->GetComponent<UIManager>();
    ui.DisableAllScreens();
    ui.InitAlerts();
    stage(ui);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
      app::SdlPainter painter(renderer, 1280, 720);
      painter.Clear(app::Color(40, 44, 52));
      app::UiRenderer::Draw(painter, scene());
      SDL_RenderPresent(renderer);
    }
    const char* dir = std::getenv("RUMBLE_UI_SHOTS");
    const std::filesystem::path folder = dir && *dir ? dir : "/tmp/rumble-ui-shots";
    std::filesystem::create_directories(folder);
    EXPECT_EQ(IMG_SavePNG(surface, (folder / file).string().c_str()), 0) << IMG_GetError();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  platform::Scene* scene_ = nullptr;
};

TEST_F(UIScreenshots, DISABLED_WriteScreens) {
  Shoot("Spanish", "main-menu-es.png", [&](UIManager& ui) {
    ui.ShowMenu("MainMenu");
    Advance(1.0f);
    Press(platform::KeyCode::DownArrow);
    Press(platform::KeyCode::DownArrow);
  });
  Shoot("English", "main-menu-quit-popup-en.png", [&](UIManager& ui) {
    ui.ShowMenu("MainMenu");
    Advance(1.0f);
    static_cast<UIPopup*>(ui.GetMenu("ConfirmationPopup"))->popup->ShowMessage(LanguajeManager::Text("exit.app"));
    Frames(1);
  });
  Shoot("Spanish", "hud-wave-alert-es.png", [&](UIManager& ui) {
    ui.ShowMenu("HUD");
    Advance(1.0f);
    ui.ShowAlert("wave", TextFormat::Format(LanguajeManager::Text("ingame.panel.wave"), 3));
    Advance(0.5f);
  });
  Shoot("English", "pause-en.png", [&](UIManager& ui) {
    ui.ShowMenu("HUD");
    ui.ShowMenu("Pause", false);
    Advance(1.0f);
  });
  Shoot("Spanish", "game-over-es.png", [&](UIManager& ui) {
    // What the game-over sequence leaves behind the screen: its own cover, faded to opaque.
    scene().Find("SeparatedCanvas/GameOverFader")->GetComponent<platform::Image>()->SetEnabled(true);
    ui.ShowMenu("GameOver");
    Advance(1.0f);
  });
  Shoot("Spanish", "options-es.png", [&](UIManager& ui) {
    ui.ShowMenu("MainMenu");
    ui.ShowMenu("OptionMenu", false);
    Advance(1.0f);
  });
  Shoot("English", "item-shop-coin-popup-en.png", [&](UIManager& ui) {
    ui.ShowMenu("MainMenu");
    ui.ShowMenu("ItemShop", false);
    Advance(1.0f);
    static_cast<UIPopup*>(ui.GetMenu("VideonConfirmationPopup"))
        ->popup->ShowMessage(TextFormat::Format(LanguajeManager::Text("message.video.gold.multiplier"), 500));
    Frames(1);
  });
}

}  // namespace
}  // namespace game
