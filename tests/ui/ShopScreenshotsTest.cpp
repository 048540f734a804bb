#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "ShopFixture.h"
#include "app/desktop/SdlPainter.h"
#include "app/desktop/UiRenderer.h"

namespace game {
namespace {

using platform::KeyCode;

// Not a check: writes PNGs of the menu, both shops and the options, in English and Spanish, for
// a person to look at.
//   rumble_tests --gtest_also_run_disabled_tests --gtest_filter='ShopScreenshots*'
// Pictures go to $RUMBLE_UI_SHOTS, else /tmp/rumble-ui-shots.
class ShopScreenshots : public testing::ShopUiTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void Shoot(const std::string& file) {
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
    const std::string suffix = std::string(GetParam()) == "Spanish" ? "-es.png" : "-en.png";
    EXPECT_EQ(IMG_SavePNG(surface, (folder / (file + suffix)).string().c_str()), 0) << IMG_GetError();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

TEST_P(ShopScreenshots, DISABLED_WriteShopAndMenuScreens) {
  StoreDefaults();
  StoreCoins(1800);
  BringUp(GetParam());
  PressAll({KeyCode::DownArrow, KeyCode::DownArrow});
  Shoot("menu-main");

  Press(KeyCode::Return);  // the item shop, the second offer focused
  PressAll({KeyCode::RightArrow, KeyCode::RightArrow});
  Advance(0.5f);
  Shoot("menu-item-shop");
  PressAll({KeyCode::RightArrow, KeyCode::RightArrow});
  Advance(0.5f);
  Shoot("menu-item-shop-scrolled");
  Press(KeyCode::Escape);

  PressAll({KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::DownArrow});
  Press(KeyCode::Return);  // the fighters: buy the second one, then look
  PressAll({KeyCode::RightArrow, KeyCode::RightArrow, KeyCode::Return});
  okPopup->HidePopup();
  Advance(0.5f);
  Shoot("menu-character-shop");
  Press(KeyCode::Escape);

  PressAll({KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::DownArrow});
  Press(KeyCode::Return);  // options
  PressAll({KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::Return});
  Advance(0.5f);
  Shoot("menu-options");
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopScreenshots, ::testing::Values("English", "Spanish"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace game
