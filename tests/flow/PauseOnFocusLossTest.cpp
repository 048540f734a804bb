#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "app/registration/ComponentRegistration.h"
#include "combat/InputManager.h"
#include "platform/Application.h"
#include "platform/Time.h"
#include "ui/UIManager.h"
#include "ui/UI_Screen.h"

namespace {

// Alt-tab in the middle of the shipped street: the fight waits on the pause screen, once, and
// only the player's own resume starts it again.
class PauseOnFocusLossTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterGameTypes();
    game::InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;
  }
  bool Shown(const char* screen) {
    auto* ui = scene().FindObjectOfType<game::UIManager>(true);
    auto* menu = ui ? ui->GetMenu(screen) : nullptr;
    return menu && menu->UI_Gameobject && menu->UI_Gameobject->activeInHierarchy();
  }
};

TEST_F(PauseOnFocusLossTest, TheFightPausesWhenTheWindowLosesTheFocus) {
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("01_Street"));
  Advance(4.0f);
  ASSERT_GT(platform::Time::timeScale(), 0.0f);
  ASSERT_FALSE(Shown("Pause"));

  platform::Application::onFocusLost.Raise();
  Frames(2);
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  EXPECT_TRUE(Shown("Pause"));
  const float frozen = platform::Time::time();
  platform::Application::onFocusLost.Raise();  // minimised as well: still one pause screen
  Advance(2.0f);
  EXPECT_EQ(platform::Time::time(), frozen) << "the fight waits for the player";
  EXPECT_TRUE(Shown("Pause"));
}

TEST_F(PauseOnFocusLossTest, TheMenuDoesNotPause) {
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("00_MainMenu"));
  Advance(1.0f);
  platform::Application::onFocusLost.Raise();
  Frames(2);
  EXPECT_GT(platform::Time::timeScale(), 0.0f);
  EXPECT_FALSE(Shown("Pause"));
}

}  // namespace
