/*
 * Runs the shipped menu scene through keys and clicks and checks what the player would notice:
 * captions, focus, which windows are open, and when a switch reaches the stored options. Each test
 * writes its default records first, changes them where it needs to, and only then brings the scene
 * up, so that the windows open on prepared data. The options window is the hub: one helper reaches
 * it from the main menu by keys, and the statistics window is opened from there. Stored records
 * are compared with the sound manager's live state, because the two may differ while the window is
 * open.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShopFixture.h"
#include "platform/Application.h"
#include "platform/SceneManager.h"
#include "platform/ui/Toggle.h"
#include "progress/GlobalGameSettings.h"
#include "progress/PlayerStatistics.h"
#include "ui/MusicWindow.h"
#include "ui/StatsWindow.h"
#include "ui/UISceneLoader.h"

namespace game {
namespace {

using platform::KeyCode;

class MenuWindowsTest : public testing::ShopUiTest {
 protected:
  // The name must be a child of OptionMenu/Panel that carries a Toggle, as the component is
  // dereferenced without a null check.
  platform::Toggle& Switch(const std::string& name) {
    return *At("OptionMenu/Panel/" + name).GetComponent<platform::Toggle>();
  }
  // Loads the record at each call, so a test can tell what was saved from what the sound manager
  // is using at that moment.
  Options Stored() { return options->Load(); }
  // Counts on StartButton having the focus: three steps down go over ShopButton and
  // CharactersButton to OptionsButton. A failed ASSERT leaves only this helper, and the calling
  // test runs on.
  void OpenOptionsWithKeys() {
    PressAll({KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::DownArrow});
    ASSERT_EQ(Focused(), "OptionsButton");
    Press(KeyCode::Return);
    ASSERT_TRUE(Shown("OptionMenu"));
  }
};

// One language with the captions expected in it. The language is passed to BringUp and also names
// the test instance.
struct MenuCaptions {
  const char* language;
  const char* start;
  const char* shop;
  const char* characters;
  const char* options;
};

// Joins the menu fixture with a parameter, so that one test body runs once for each MenuCaptions
// value.
class MainMenuLanguageTest : public MenuWindowsTest, public ::testing::WithParamInterface<MenuCaptions> {};

TEST_P(MainMenuLanguageTest, TheMainMenuSpeaksTheDeviceLanguage) {
  const MenuCaptions& c = GetParam();
  StoreDefaults();
  BringUp(c.language);
  EXPECT_EQ(Caption("MainMenu/Buttons/StartButton/Label"), c.start);
  EXPECT_EQ(Caption("MainMenu/Buttons/ShopButton/Label"), c.shop);
  EXPECT_EQ(Caption("MainMenu/Buttons/CharactersButton/Label"), c.characters);
  EXPECT_EQ(Caption("MainMenu/Buttons/OptionsButton/Label"), c.options);
}

// The closing lambda names each instance after its language, which gives names ending in /English
// and /Spanish. gtest wants these suffixes unique and made of letters, digits and underscores, so
// a new language name has to fit that.
INSTANTIATE_TEST_SUITE_P(Languages, MainMenuLanguageTest,
                         ::testing::Values(MenuCaptions{"English", "Play", "Shop", "Fighters", "Options"},
                                           MenuCaptions{"Spanish", "Jugar", "Tienda", "Luchadores", "Opciones"}),
                         [](const auto& test) { return std::string(test.param.language); });

TEST_F(MenuWindowsTest, TheMenuSceneComesUpAndEveryWindowOpensWithoutAComplaint) {
  StoreDefaults();
  BringUp();
  itemShop->ShowShop();
  characterShop->ShowShop();
  optionWindow->ShowWindow();
  // The statistics are switched on through their game object here, not through a button.
  Screen("StatsMenu").SetActive(true);
  Advance(0.5f);
  // The log is not cleared after BringUp, so a warning logged while the scene was being built
  // fails the test just as one from a window does.
  for (const auto& entry : log.entries()) {
    EXPECT_EQ(entry.level, platform::Log::Level::Plain) << entry.message;
  }
}

TEST_F(MenuWindowsTest, PlayOpensTheStreetSelectWhoseFirstStreetFadesOutAndLoadsTheFight) {
  // The scene has to exist as content before it is asked for. Its single object, Street, is looked
  // up at the end to prove that this file is what was loaded.
  Write("Scenes/01_Street.json", R"({"objects": [{"name": "Street"}]})");
  StoreDefaults();
  BringUp();
  ASSERT_EQ(Focused(), "StartButton") << "the menu opens with its first button focused";
  Press(KeyCode::Return);
  EXPECT_TRUE(Screen("StreetSelect").activeSelf());
  EXPECT_EQ(Focused(), "CityStreets") << "the select opens on the first street";
  EXPECT_FALSE(At("MainMenu").GetComponent<UISceneLoader>()->loadSceneInProgress);
  Press(KeyCode::Return);
  EXPECT_TRUE(At("MainMenu").GetComponent<UISceneLoader>()->loadSceneInProgress);
  EXPECT_EQ(game::GlobalGameSettings::StageToLoad, "CityStreets");
  // Starting the load does not swap the scene at once: the fixture's own scene stays active during
  // the fade, and the new one is expected only after the 1.2 seconds below.
  EXPECT_EQ(platform::SceneManager::ActiveScene()->name(), "Test");
  Advance(1.2f);
  ASSERT_NE(platform::SceneManager::ActiveScene(), nullptr);
  EXPECT_EQ(platform::SceneManager::ActiveScene()->name(), "01_Street");
  EXPECT_NE(platform::SceneManager::ActiveScene()->Find("Street"), nullptr);
}

TEST_F(MenuWindowsTest, TheOptionsShowTheSwitchesAndStoreThemOnlyWhenClosedWithTheCloseButton) {
  StoreDefaults();
  // The two values differ on purpose: with equal ones, a switch wired to the wrong field would go
  // unnoticed.
  options->Save(Options{Options::On, Options::Off});  // music on, sound off
  BringUp();
  OpenOptionsWithKeys();
  EXPECT_FALSE(Switch("SoundToggle").isOn);
  EXPECT_TRUE(Switch("MusicToggle").isOn);
  EXPECT_EQ(Caption("OptionMenu/Panel/Title"), "Options");
  EXPECT_EQ(Caption("OptionMenu/Panel/SoundToggle/Label"), "Sound");
  EXPECT_EQ(Caption("OptionMenu/Panel/MusicToggle/Label"), "Music");
  EXPECT_EQ(Caption("OptionMenu/Panel/StatsButton/Label"), "Statistics");
  EXPECT_EQ(Caption("OptionMenu/Panel/Version"), "Rumble Row - v" + platform::Application::version());
  EXPECT_EQ(OptionWindow::GetGameCurrentVersion(),
            platform::Application::productName() + " - v" + platform::Application::version());

  // Music off with the keys: heard at once, stored only when the window is closed.
  ASSERT_EQ(Focused(), "SoundToggle") << "a window opens with its first control focused";
  Press(KeyCode::DownArrow);
  ASSERT_EQ(Focused(), "MusicToggle");
  Press(KeyCode::Return);
  EXPECT_FALSE(Switch("MusicToggle").isOn);
  EXPECT_FALSE(sound->MusicActive());
  // The manager has already stopped the music, yet the record still holds the value saved before
  // the menu came up.
  EXPECT_EQ(Stored().music, Options::On);
  Press(KeyCode::Escape);  // the back key is the close button
  EXPECT_FALSE(Shown("OptionMenu"));
  EXPECT_EQ(Stored().music, Options::Off);
  EXPECT_EQ(Stored().sound, Options::Off);

  // Sound on, then the window leaves some other way: nothing is stored.
  optionWindow->ShowWindow();
  Frames(1);
  EXPECT_FALSE(Switch("MusicToggle").isOn);
  Click(Centre("OptionMenu/Panel/SoundToggle"));
  EXPECT_TRUE(sound->SoundActive());
  EXPECT_EQ(sound->CurrentOptions().sound, Options::On);
  // Hiding the window and disabling the screens both go round the close button. The click has made
  // the live sound option On, while the record keeps the Off written at the Escape above.
  optionWindow->HideWindow();
  ui->DisableAllScreens();
  EXPECT_EQ(Stored().sound, Options::Off);

  // And sound off again: the record the manager hands out says so.
  sound->SetSoundActive(false);
  // CurrentOptions follows the live switches: sound has just been turned off, and music has been
  // off since the key press in the first part.
  EXPECT_EQ(sound->CurrentOptions().sound, Options::Off);
  EXPECT_EQ(sound->CurrentOptions().music, Options::Off);
}

TEST_F(MenuWindowsTest,
       StatisticsShowATranslatedTitleAndBeforeAnyRunOneCardOfZerosAndTheBackKeyClosesOneWindowAtATime) {
  StoreDefaults();
  BringUp("Spanish");
  OpenOptionsWithKeys();
  // From SoundToggle, which has the focus when the window opens, two steps down pass MusicToggle
  // and land on StatsButton.
  PressAll({KeyCode::DownArrow, KeyCode::DownArrow});
  ASSERT_EQ(Focused(), "StatsButton");
  Press(KeyCode::Return);
  ASSERT_TRUE(Shown("StatsMenu"));
  EXPECT_EQ(Caption("StatsMenu/Panel/Title"), "Estadísticas");
  auto* stats = Screen("StatsMenu").GetComponent<StatsWindow>();
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(stats->scroller->NumberOfCells(), 1) << "every run together; no street played yet";
  EXPECT_EQ(Caption("StatsMenu/Panel/Scroller/Content/Stat0/Title"), "Todas las partidas");

  // Two windows lie over the main menu now. Each press may close only the topmost, so the options
  // must survive the first one.
  Press(KeyCode::Escape);
  EXPECT_FALSE(Shown("StatsMenu"));
  EXPECT_TRUE(Shown("OptionMenu"));
  Press(KeyCode::Escape);
  EXPECT_FALSE(Shown("OptionMenu"));
  EXPECT_TRUE(Shown("MainMenu"));
}

// The record keeps the name a street had when it was fought; a shipped street is shown in the
// player's language, a player's street as its maker wrote it.
TEST_F(MenuWindowsTest, StatisticsNameTheShippedStreetsInThePlayersLanguage) {
  StoreDefaults();
  // The first value identifies the street. Docks has a text in the shipped languages, so its
  // recorded English name is replaced on screen; streets/Backyard has none and falls back to the
  // recorded name.
  ASSERT_TRUE(PlayerStatistics::Record({"Docks", "The Docks at Dusk", "Characters/Fighter1", 300, 2, 12, 1, 60.0}));
  ASSERT_TRUE(PlayerStatistics::Record({"streets/Backyard", "The Backyard", "Characters/Fighter1", 50, 1, 3, 0, 30.0}));
  BringUp("Spanish");
  OpenOptionsWithKeys();
  PressAll({KeyCode::DownArrow, KeyCode::DownArrow});
  Press(KeyCode::Return);
  ASSERT_TRUE(Shown("StatsMenu"));
  auto* stats = Screen("StatsMenu").GetComponent<StatsWindow>();
  ASSERT_NE(stats, nullptr);
  // One card for all runs together plus one for each street: 1 + 2 = 3. Stat0 is the total, and
  // the streets follow from Stat1 on.
  ASSERT_EQ(stats->scroller->NumberOfCells(), 3);
  EXPECT_EQ(Caption("StatsMenu/Panel/Scroller/Content/Stat1/Title"), "Los muelles al anochecer");
  EXPECT_EQ(Caption("StatsMenu/Panel/Scroller/Content/Stat2/Title"), "The Backyard");
}

TEST_F(MenuWindowsTest, WithoutASoundManagerTheSwitchesShowOnTheFaultIsLoggedAndNothingIsStored) {
  StoreDefaults();
  // Both are off in the record, so switches that show on below cannot have taken their state from
  // it.
  options->Save(Options{Options::Off, Options::Off});
  BringUp();
  // The manager goes only after the scene is up, and a frame passes before the log is emptied. The
  // entries checked below therefore come from opening and using the window.
  scene().Destroy(&sound->gameObject());
  Frames(1);
  log.Clear();
  OpenOptionsWithKeys();
  EXPECT_TRUE(Switch("SoundToggle").isOn);
  EXPECT_TRUE(Switch("MusicToggle").isOn);
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "no sound manager to read the audio switches from"));
  Click(Centre("OptionMenu/Panel/MusicToggle"));
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "the music switch changes nothing"));
  Press(KeyCode::Escape);
  EXPECT_FALSE(Shown("OptionMenu"));
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "the audio options were not stored"));
  EXPECT_EQ(Stored().music, Options::Off);
}

}  // namespace
}  // namespace game
