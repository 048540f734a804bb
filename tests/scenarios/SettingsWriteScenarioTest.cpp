// Settings that cannot be written, on the shipped main menu: the player is told once, in
// their language, over the screen they saved from; a log line alone is never seen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/Application.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/storage/StorageTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/PlayerPreferences.h"
#include "scenarios/GameScenarioTest.h"
#include "ui/ConfirmationPopup.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The parameter pairs a system language with words its message must contain, so the same steps run
// once for each language.
class SettingsWriteScenarioTest : public testing_support::GameScenarioTest,
                                  public ::testing::WithParamInterface<std::pair<const char*, const char*>> {
 protected:
  void TearDown() override {
    // The test points the preferences at a path inside its temporary folder; resetting them keeps
    // that path from reaching a later test.
    game::PlayerPreferences::ResetStatics();
    GameScenarioTest::TearDown();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) platform::Runtime::Frame(kFrame);
  }
  platform::Button& DifficultyButton() {
    for (auto* button : scene().FindObjectsOfType<platform::Button>(true)) {
      if (button->gameObject().name() == "DifficultyButton") return *button;
    }
    ADD_FAILURE() << "no difficulty button on the main menu";
    // ADD_FAILURE records the failure but does not leave the function, and there is no button to
    // return a reference to.
    std::abort();
  }
  // The text of the first popup that is active in the scene, or an empty string when none is up.
  std::string Message() {
    for (auto* popup : scene().FindObjectsOfType<game::ConfirmationPopup>(true)) {
      if (popup->popup && popup->popup->activeInHierarchy() && popup->popupMessage) return popup->popupMessage->text;
    }
    return "";
  }
};

TEST_P(SettingsWriteScenarioTest, TheFirstFailedWriteIsSaidOnScreenOnce) {
  const auto& [language, says] = GetParam();
  platform::testing::TempDirectory folder;
  std::ofstream(folder / "blocked") << "";  // the settings folder is a file: nothing can be created there
  const auto file = folder / "blocked" / game::PlayerPreferences::FileName;
  game::PlayerPreferences::Open(file);
  platform::Application::SetSystemLanguage(language);
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("00_MainMenu"));
  // A second and a half of frames: opening the menu alone must not bring up the message.
  Frames(90);
  EXPECT_EQ(Message(), "");

  DifficultyButton().Press();  // the menu saves the new difficulty at once
  Frames(2);
  const std::string message = Message();
  EXPECT_NE(message.find(says), std::string::npos) << message;
  EXPECT_NE(message.find(file.string()), std::string::npos) << message;

  // Message() reads any popup still up, so the first one has to be dismissed before the second
  // press, or its old text would be taken for a second warning.
  for (auto* popup : scene().FindObjectsOfType<game::ConfirmationPopup>(true)) {
    if (popup->popup && popup->popup->activeInHierarchy()) popup->OnOkButtonClick();
  }
  Frames(2);
  DifficultyButton().Press();
  Frames(2);
  EXPECT_EQ(Message(), "") << "told once a run";
  EXPECT_EQ(game::PlayerPreferences::Current().difficulty, game::Difficulty::Easy) << "the choice holds for the run";
}

// The language also names the test, and GoogleTest accepts only letters, digits and underscores
// there, so a label with a space or hyphen would need converting.
INSTANTIATE_TEST_SUITE_P(Languages, SettingsWriteScenarioTest,
                         ::testing::Values(std::make_pair("English", "Your settings can't be saved to"),
                                           std::make_pair("Spanish", "No se pueden guardar tus ajustes en")),
                         [](const auto& test) { return std::string(test.param.first); });

}  // namespace
