/*
 * Drives the settings and controls screens of the shipped menu and checks that a choice shows on
 * screen, takes effect at once and reaches the settings file. SetUp points PlayerPreferences at a
 * file in the test's own folder and brings the menu up; two helpers then walk to the screens.
 * PlayerPreferences::Current() is the state that screens and tests share: it changes as a control
 * is used, while the file is written when a screen closes. To see what was kept, a test therefore
 * presses Escape first, then reads the file or opens it again.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShopFixture.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/storage/StorageTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "progress/PlayerPreferences.h"
#include "services/AudioPlayer.h"
#include "services/GlobalAudioPlayer.h"
#include "ui/ControlsWindow.h"

namespace game {
namespace {

using platform::KeyCode;

// The options' settings and controls screens on the shipped menu, driven with the keys a
// player presses; the settings file is a real one in a temporary folder.
class SettingsScreensTest : public testing::ShopUiTest {
 protected:
  // The base SetUp comes first because it makes the content copy and registers the types that
  // BringUp needs. The preferences are opened and the default records stored before BringUp, so
  // the screens are built over this test's data.
  void SetUp() override {
    ShopUiTest::SetUp();
    PlayerPreferences::Open(folder_.path() / PlayerPreferences::FileName);
    StoreDefaults();
    BringUp();
  }
  // Counts its key presses from the main menu's first focus, so it works right after BringUp and
  // not from another screen. A failed ASSERT returns from this helper, not from the calling test.
  void OpenSettingsWithKeys() {
    PressAll({KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::DownArrow});
    ASSERT_EQ(Focused(), "OptionsButton");
    Press(KeyCode::Return);
    ASSERT_TRUE(Shown("OptionMenu"));
    Press(KeyCode::UpArrow);  // the settings button sits in the panel's top-left corner
    ASSERT_EQ(Focused(), "SettingsButton");
    Press(KeyCode::Return);
    ASSERT_TRUE(Shown("PreferencesMenu"));
    Frames(2);
  }
  // Presses the button component directly, so the step does not depend on where the focus is in
  // the settings screen.
  void OpenControls() {
    OpenSettingsWithKeys();
    At("PreferencesMenu/Panel/ControlsButton").GetComponent<platform::Button>()->Press();
    Frames(2);
    ASSERT_TRUE(Shown("ControlsMenu"));
  }
  // The row is the action and the slot is Key1, Key2 or Pad. This starts the wait for input; the
  // test's next Press is the answer.
  void PressBinding(const std::string& row, const std::string& slot) {
    At("ControlsMenu/Panel/Rows/" + row + "/" + slot).GetComponent<platform::Button>()->Press();
    Frames(1);
  }
  // The caption a slot shows, not the stored name: the pad button stored as JoystickButton3 reads
  // Y here, and a slot with no binding reads as a dash.
  std::string Binding(const std::string& row, const std::string& slot) {
    return Caption("ControlsMenu/Panel/Rows/" + row + "/" + slot + "/Label");
  }
  std::string SettingsFile() { return platform::testing::ReadWhole(folder_.path() / PlayerPreferences::FileName); }

  // GoogleTest builds a new fixture object for each test, so one test's settings file is not seen
  // by the next.
  platform::testing::TempDirectory folder_;
};

TEST_F(SettingsScreensTest, TheVolumeSlidersDriveTheLevelsSoundAtOnceAndAreKept) {
  OpenSettingsWithKeys();
  EXPECT_EQ(Focused(), "Slider") << "the screen opens on its first control";
  auto* music = At("PreferencesMenu/Panel/MusicVolume/Slider").GetComponent<platform::Slider>();
  auto* player = GlobalAudioPlayer::audioPlayer.get();
  ASSERT_NE(player, nullptr);
  EXPECT_FLOAT_EQ(music->value(), player->ChosenMusicVolume()) << "starts at what the level plays";
  const float before = music->value();
  ASSERT_FALSE(player->MainThemesList.empty());
  const AudioItem theme = player->MainThemesList.front();
  player->PlayMusic(theme.name);
  // One press moves the slider by 0.1, so two of them lower it by 0.2.
  PressAll({KeyCode::LeftArrow, KeyCode::LeftArrow});
  EXPECT_NEAR(*PlayerPreferences::Current().musicVolume, before - 0.2f, 1e-5f);
  EXPECT_NEAR(player->ChosenMusicVolume(), before - 0.2f, 1e-5f);
  EXPECT_FLOAT_EQ(player->musicVolume, before) << "the authored volume stays the default";
  platform::AudioSource* bgm = player->bgmSource.get();
  ASSERT_NE(bgm, nullptr);
  // The theme's own volume is multiplied by the gain of the chosen level, not by the level itself.
  EXPECT_NEAR(bgm->volume(), theme.volume * platform::AudioMixer::PerceptualGain(before - 0.2f), 1e-5f)
      << "the theme that plays follows at once, through the perceptual curve";

  Press(KeyCode::DownArrow);
  // A step of 0.1 would give 1.07, so this also shows that the slider stops at 1.0.
  Press(KeyCode::RightArrow);  // effects were at the authored 0.97
  EXPECT_NEAR(*PlayerPreferences::Current().sfxVolume, 1.0f, 1e-5f);
  EXPECT_NEAR(player->ChosenSfxVolume(), 1.0f, 1e-5f);

  EXPECT_EQ(SettingsFile(), "") << "nothing written before the screen closes";
  Press(KeyCode::Escape);
  EXPECT_FALSE(Shown("PreferencesMenu"));
  EXPECT_NE(SettingsFile().find("\"sfxVolume\": 1.0"), std::string::npos) << SettingsFile();
}

TEST_F(SettingsScreensTest, TheLanguageChoiceSwitchesEveryTextOnScreenAtOnce) {
  OpenSettingsWithKeys();
  PressAll({KeyCode::DownArrow, KeyCode::DownArrow});
  ASSERT_EQ(Focused(), "Button");
  EXPECT_EQ(Caption("PreferencesMenu/Panel/Language/Button/Label"), "English");
  Press(KeyCode::Return);
  EXPECT_EQ(Caption("PreferencesMenu/Panel/Title"), "Ajustes");
  EXPECT_EQ(Caption("PreferencesMenu/Panel/Language/Button/Label"), "Español");
  EXPECT_EQ(Caption("OptionMenu/Panel/Title"), "Opciones") << "the window behind too";
  EXPECT_EQ(Caption("OptionMenu/SettingsButton/Label"), "Ajustes");
  EXPECT_EQ(Caption("MainMenu/Buttons/StartButton/Label"), "Jugar");
  EXPECT_EQ(PlayerPreferences::Current().language, "Spanish");
  EXPECT_EQ(platform::Application::systemLanguage(), "Spanish") << "the next level speaks it too";
  EXPECT_EQ(Focused(), "Button") << "the focus stays where the player is";
  // The button steps through the languages, and a second press leads back to English.
  Press(KeyCode::Return);
  EXPECT_EQ(Caption("OptionMenu/Panel/Title"), "Options");
}

TEST_F(SettingsScreensTest, ShakeAndVsyncAreChoicesOfTheSettings) {
  OpenSettingsWithKeys();
  At("PreferencesMenu/Panel/ScreenShake").GetComponent<platform::Toggle>()->SetIsOn(false);
  At("PreferencesMenu/Panel/Vsync").GetComponent<platform::Toggle>()->SetIsOn(false);
  EXPECT_FALSE(PlayerPreferences::Current().screenShake);
  EXPECT_FALSE(PlayerPreferences::Current().vsync);
  Press(KeyCode::Escape);
  const auto text = SettingsFile();
  EXPECT_NE(text.find("\"screenShake\": false"), std::string::npos) << text;
  EXPECT_NE(text.find("\"vsync\": false"), std::string::npos) << text;
}

TEST_F(SettingsScreensTest, RebindingTakesTheNextKeyAndShowsAConflict) {
  OpenControls();
  EXPECT_EQ(Focused(), "Key1") << "the screen opens on its first binding";
  EXPECT_EQ(Binding("Punch", "Key1"), "Z");
  EXPECT_EQ(Binding("Left", "Key1"), "←");
  EXPECT_EQ(Binding("Left", "Pad"), "Stick");
  EXPECT_EQ(Binding("Jump", "Pad"), "A");
  EXPECT_EQ(Caption("ControlsMenu/Panel/Rows/Crouch/Action"), "Crouch");
  EXPECT_EQ(Binding("Crouch", "Key1"), "B");
  EXPECT_EQ(Binding("Crouch", "Key2"), "M");
  EXPECT_EQ(Binding("Crouch", "Pad"), "—") << "the stick crouches; a button may be given";

  PressBinding("Punch", "Key1");
  EXPECT_TRUE(Shown("ControlsMenu/Capture"));
  EXPECT_EQ(Caption("ControlsMenu/Capture/Prompt"), "Press a key for Punch (Escape cancels)");
  // The key that ends the wait replaces the one in the slot it was asked for; the second key, J,
  // stays.
  Press(KeyCode::Q);
  EXPECT_FALSE(Shown("ControlsMenu/Capture"));
  EXPECT_EQ(Binding("Punch", "Key1"), "Q");
  EXPECT_EQ(Binding("Punch", "Key2"), "J");

  PressBinding("Kick", "Key1");
  // Q can belong to one action at a time. Punch held Q and J, loses Q, and J moves up to the first
  // slot.
  Press(KeyCode::Q);
  EXPECT_EQ(Binding("Kick", "Key1"), "Q");
  EXPECT_EQ(Binding("Punch", "Key1"), "J") << "Q left Punch";
  EXPECT_EQ(Caption("ControlsMenu/Panel/Status"), "Q moved from Punch to Kick");

  // Escape while waiting cancels the wait and leaves the screen open.
  PressBinding("Jump", "Key1");
  Press(KeyCode::Escape);
  EXPECT_TRUE(Shown("ControlsMenu"));
  EXPECT_EQ(Binding("Jump", "Key1"), "Space");
  // A reserved key is refused with a word.
  PressBinding("Jump", "Key1");
  Press(KeyCode::P);
  EXPECT_EQ(Binding("Jump", "Key1"), "Space");
  EXPECT_NE(Caption("ControlsMenu/Panel/Status").find("P is kept"), std::string::npos);
  // The pad slot listens to pad buttons only.
  PressBinding("Jump", "Pad");
  Press(KeyCode::X);
  EXPECT_TRUE(Shown("ControlsMenu/Capture")) << "a key does not answer a pad slot";
  // Button 3 was Kick's, so giving it to Jump empties Kick's pad slot, by the same rule as for
  // keys.
  Press(KeyCode::JoystickButton3);
  EXPECT_EQ(Binding("Jump", "Pad"), "Y");
  EXPECT_EQ(Binding("Kick", "Pad"), "—") << "Y was Kick's";

  Press(KeyCode::Escape);  // closes the screen and writes the file
  EXPECT_FALSE(Shown("ControlsMenu"));
  // Opening the file again replaces what is in memory, so the checks below see what was written
  // and not what the screen left behind.
  PlayerPreferences::Open(folder_.path() / PlayerPreferences::FileName);
  const auto& kept = PlayerPreferences::Current();
  EXPECT_EQ(kept.keyBindings.at("Kick"), (std::vector<std::string>{"Q", "K"}));
  EXPECT_EQ(kept.keyBindings.at("Punch"), std::vector<std::string>{"J"});
  EXPECT_EQ(kept.padBindings.at("Jump"), std::vector<std::string>{"JoystickButton3"});
  EXPECT_EQ(kept.keyBindings.count("Jump"), 0u) << "untouched actions keep following the authored defaults";
}

TEST_F(SettingsScreensTest, ResetBringsBackTheAuthoredBindings) {
  // Set before the screen opens, which then shows it; no capture is needed to get a changed
  // binding.
  PlayerPreferences::Current().keyBindings = {{"Punch", {"Q"}}};
  OpenControls();
  EXPECT_EQ(Binding("Punch", "Key1"), "Q");
  At("ControlsMenu/Panel/ResetButton").GetComponent<platform::Button>()->Press();
  Frames(1);
  EXPECT_EQ(Binding("Punch", "Key1"), "Z");
  EXPECT_EQ(Binding("Punch", "Key2"), "J");
  // Reset drops the stored bindings instead of storing the defaults: an action without an entry
  // follows the authored keys.
  EXPECT_TRUE(PlayerPreferences::Current().keyBindings.empty());
}

TEST_F(SettingsScreensTest, TheKeysOldRuleIsAChoiceOfTheControlsScreenThatResetTurnsOff) {
  OpenControls();
  // The pointer is used again after the screen has closed and reopened, so the test counts on
  // screens being hidden and not destroyed.
  auto* rule = At("ControlsMenu/Panel/KeysRule").GetComponent<platform::Toggle>();
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(Caption("ControlsMenu/Panel/KeysRule/Label"), "Keys: straight Up jumps, straight Down crouches");
  EXPECT_FALSE(rule->isOn);
  rule->SetIsOn(true);
  Press(KeyCode::Escape);
  EXPECT_NE(SettingsFile().find("\"keysJumpAndCrouch\": true"), std::string::npos) << SettingsFile();

  PlayerPreferences::Open(folder_.path() / PlayerPreferences::FileName);
  At("PreferencesMenu/Panel/ControlsButton").GetComponent<platform::Button>()->Press();
  Frames(2);
  ASSERT_TRUE(Shown("ControlsMenu"));
  EXPECT_TRUE(rule->isOn) << "the screen shows the kept choice";
  At("ControlsMenu/Panel/ResetButton").GetComponent<platform::Button>()->Press();
  Frames(1);
  EXPECT_FALSE(rule->isOn);
  EXPECT_FALSE(PlayerPreferences::Current().keysJumpAndCrouch);
}

}  // namespace
}  // namespace game
