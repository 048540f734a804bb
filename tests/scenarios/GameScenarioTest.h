#pragma once
#include <memory>

#include "TestRuntime.h"
#include "app/registration/ComponentRegistration.h"
#include "combat/InputManager.h"
#include "platform/services/AnalyticsClient.h"

namespace testing_support {

// The shipped game's types on a fresh runtime, the fighter on the keys, analytics recorded
// instead of queued: what a scenario that plays real content needs before its first scene.
class GameScenarioTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterGameTypes();
    game::InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;
    platform::AnalyticsClient::SetShared(std::make_unique<platform::RecordingAnalyticsClient>());
  }
  void TearDown() override {
    platform::AnalyticsClient::ResetShared();
    RuntimeTest::TearDown();
  }
};

}  // namespace testing_support
