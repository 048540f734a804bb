#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ShopFixture.h"
#include "UiScreenshot.h"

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
    const std::string suffix = std::string(GetParam()) == "Spanish" ? "-es.png" : "-en.png";
    testing::WriteUiScreenshot(scene(), file + suffix);
  }
};

// The way there is checked as it goes: a picture under the wrong name is worse than none.
TEST_P(ShopScreenshots, DISABLED_WriteShopAndMenuScreens) {
  StoreDefaults();
  StoreCoins(1800);
  BringUp(GetParam());
  Press(KeyCode::DownArrow);
  ASSERT_EQ(Focused(), "ShopButton");
  Shoot("menu-main");

  Press(KeyCode::Return);  // the item shop, the second offer focused
  ASSERT_TRUE(Shown("ItemShop"));
  Press(KeyCode::RightArrow);
  Advance(0.5f);
  ASSERT_EQ(FocusedCell(), "Item1");
  Shoot("menu-item-shop");
  PressAll({KeyCode::RightArrow, KeyCode::RightArrow});
  Advance(0.5f);
  ASSERT_EQ(FocusedCell(), "Item3");
  Shoot("menu-item-shop-scrolled");
  Press(KeyCode::Escape);
  Advance(0.5f);
  ASSERT_FALSE(Shown("ItemShop"));
  ASSERT_EQ(Focused(), "ShopButton");

  Press(KeyCode::DownArrow);
  ASSERT_EQ(Focused(), "CharactersButton");
  Press(KeyCode::Return);  // the fighters: buy the second one, then look
  ASSERT_TRUE(Shown("CharacterShop"));
  PressAll({KeyCode::RightArrow, KeyCode::Return});
  okPopup->HidePopup();
  Advance(0.5f);
  ASSERT_EQ(FocusedCell(), "Item1");
  Shoot("menu-character-shop");
  Press(KeyCode::Escape);
  Advance(0.5f);
  ASSERT_FALSE(Shown("CharacterShop"));

  Press(KeyCode::DownArrow);
  ASSERT_EQ(Focused(), "OptionsButton");
  Press(KeyCode::Return);
  Advance(0.5f);
  ASSERT_TRUE(Shown("OptionMenu"));
  Shoot("menu-options");
  PressAll({KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::Return});
  Advance(0.5f);
  Shoot("menu-statistics");
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopScreenshots, ::testing::Values("English", "Spanish"),
                         [](const auto& test) { return std::string(test.param); });

}  // namespace
}  // namespace game
