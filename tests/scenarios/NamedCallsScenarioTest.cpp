#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameScenarioTest.h"
#include "app/bot/AutoplayBot.h"
#include "combat/HealthSystem.h"
#include "combat/MyPlayer.h"
#include "platform/MissingOperations.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

class NamedCallsScenarioTest : public testing_support::GameScenarioTest {
 protected:
  // Lines where the content called a name the code does not answer, or read an axis nobody feeds.
  std::string BrokenContracts() const {
    std::string out;
    for (const auto& e : log.entries()) {
      if (e.level != platform::Log::Level::Error) continue;
      if (e.message.find(platform::MissingOperations::kComplaint) != std::string::npos ||
          e.message.find("Input: no axis named") != std::string::npos) {
        out += "  " + e.message + "\n";
      }
    }
    return out;
  }
};

// Every shipped scene, played for a while: where there is a fighter the bot fights (unbeaten, so
// every enemy, pickup and wave comes out), elsewhere the scene runs. Nothing the content calls by
// name (Invoke, SendMessage, clip events) goes unanswered.
TEST_F(NamedCallsScenarioTest, TheShippedScenesCallOnlyNamesTheCodeAnswers) {
  int scenes = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(RUMBLE_SOURCE_CONTENT_DIR) / "Scenes")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow(name));
    ++scenes;
    app::AutoplayBot bot;
    auto* fighter = scene().FindObjectOfType<game::MyPlayer>();
    auto* health = fighter ? fighter->GetComponent<game::HealthSystem>() : nullptr;
    if (health) health->MaxHp = health->CurrentHp = 1'000'000;
    const int frames = static_cast<int>((fighter ? 150.0f : 10.0f) / kFrame);
    for (int i = 0; i < frames; ++i) {
      if (fighter) bot.Tick(kFrame);
      platform::Runtime::Frame(kFrame);
    }
    EXPECT_EQ(BrokenContracts(), "") << "in " << name;
  }
  EXPECT_GE(scenes, 2);
}

}  // namespace
