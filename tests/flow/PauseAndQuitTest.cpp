/*
 * Drives pausing and quitting through the running test runtime. A pause stops game time before it
 * tells its subscribers, a resume sets the scale to one, and leaving a scene raises an event while
 * quitting logs the run time. The events are static, so set-up empties them before a test counts
 * its own calls.
 */
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "app/registration/Registrations.h"
#include "flow/ExitGame.h"
#include "flow/PauseGame.h"
#include "flow/SaveOnQuit.h"
#include "platform/Time.h"

namespace {

class PauseAndQuitTest : public testing_support::RuntimeTest {
 protected:
  // The flow registration's reset hook empties the pause and exit events after each test.
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterFlowTypes();
    platform::Runtime::RunResetHooks();
  }
};

TEST_F(PauseAndQuitTest, PauseFreezesTimeAndResumeAlwaysRestoresOne) {
  auto& pause = scene().CreateGameObject("Pause").AddComponent<game::PauseGame>();
  int paused = 0, resumed = 0;
  auto a = game::PauseGame::OnGamePaused.Subscribe([&] {
    ++paused;
    EXPECT_EQ(platform::Time::timeScale(), 0.0f) << "time is frozen before listeners hear of it";
  });
  auto b = game::PauseGame::OnGameResumed.Subscribe([&] { ++resumed; });
  // A scale other than one, so that a resume which put the earlier value back would leave 0.7 and
  // fail.
  platform::Time::SetTimeScale(0.7f);
  Advance(1.0f);
  const float before = platform::Time::time();
  pause.gameObject().SendMessage("Pause");
  Advance(5.0f);
  EXPECT_FLOAT_EQ(platform::Time::time(), before);
  pause.Resume();
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(resumed, 1);
}

TEST_F(PauseAndQuitTest, ExitSceneRaisesTheEventAndQuitWritesTheRunTime) {
  auto& go = scene().CreateGameObject("Exit");
  auto& exit = go.AddComponent<game::ExitGame>();
  go.AddComponent<game::SaveOnQuit>();
  int exits = 0;
  auto s = game::ExitGame::OnExitScene.Subscribe([&] { ++exits; });
  exit.ExitScene();
  EXPECT_EQ(exits, 1);
  // Quarter-second steps are exact in binary, so the logged time comes to a whole 2.
  Advance(2.0f, 0.25f);
  platform::Runtime::Quit();
  EXPECT_TRUE(log.Contains("Application ending after 2 seconds"));
}

}  // namespace
