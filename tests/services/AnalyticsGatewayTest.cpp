/*
 * Checks that analytics calls reach the client installed as the shared one and that the key stays
 * out of the log. The gateway tests install a recording client in SetUp and read its counters and
 * events back through a raw pointer. The last test needs no gateway or scene: it drives the queue
 * file client directly and parses the lines it wrote.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "TestRuntime.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/BuildSettings.h"
#include "services/AnalyticsGateway.h"

namespace {

class AnalyticsGatewayTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    auto owned = std::make_unique<platform::RecordingAnalyticsClient>();
    // Taken before the move, which leaves owned empty. The shared slot holds the client from then
    // on, so this pointer is good only until TearDown calls ResetShared.
    client = owned.get();
    platform::AnalyticsClient::SetShared(std::move(owned));
  }
  void TearDown() override {
    platform::AnalyticsClient::ResetShared();
    RuntimeTest::TearDown();
  }
  platform::RecordingAnalyticsClient* client = nullptr;
};

TEST_F(AnalyticsGatewayTest, EachGatewayInitialisesTheClientOnceWithTheBuildKey) {
  auto& a = scene().CreateGameObject("A").AddComponent<game::AnalyticsGateway>();
  a.Init();
  EXPECT_TRUE(a.initialized);
  EXPECT_EQ(client->initializations, 1) << "Init after creation does nothing more";
  // No Init call follows: adding the component is enough to raise the count from 1 to 2.
  scene().CreateGameObject("B").AddComponent<game::AnalyticsGateway>();
  EXPECT_EQ(client->initializations, 2);
  EXPECT_EQ(client->lastKey, platform::BuildSettings::analyticsApiKey());
  EXPECT_EQ(client->lastKey.size(), 32u);
  for (const auto& e : log.entries()) EXPECT_EQ(e.message.find(client->lastKey), std::string::npos);
}

TEST_F(AnalyticsGatewayTest, EventsGoToTheSharedClientWithOrWithoutAGateway) {
  game::AnalyticsGateway::LogEvent("session over");
  game::AnalyticsGateway::LogEvent("gm_init", {{"Wave", 0}, {"Score", 0}});
  ASSERT_EQ(client->events.size(), 2u);
  EXPECT_EQ(client->events[0].name, "session over");
  EXPECT_FALSE(client->events[0].hasProperties);
  EXPECT_EQ(client->events[1].properties.at("Score"), 0);
}

TEST(QueueFileAnalyticsClientTest, AppendsOneJsonLinePerEventAndNeverLogsTheKey) {
  // The process id keeps test runs side by side apart. A leftover file is removed first because
  // the client appends and the test reads the first two lines.
  const auto file = std::filesystem::temp_directory_path() / ("rumble-analytics-" + std::to_string(::getpid()));
  std::filesystem::remove(file);
  platform::LogRecorder log;
  platform::QueueFileAnalyticsClient client(file);
  client.SetDiagnosticLogging(true);
  client.Initialize("7c3e9b01f4a2d86e5b0c17f9a3e4d2b8");
  client.LogEvent("gm_end", {{"Wave", 3}, {"Score", 38}});
  client.LogEvent("session over");
  std::ifstream in(file);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  const auto a = nlohmann::json::parse(first);
  EXPECT_EQ(a["event"], "gm_end");
  EXPECT_EQ(a["properties"]["Score"], 38);
  EXPECT_EQ(nlohmann::json::parse(second)["event"], "session over");
  EXPECT_TRUE(log.Contains("key well formed"));
  // Searching for just the first eight characters also catches a key that was logged in part.
  EXPECT_FALSE(log.Contains("7c3e9b01"));
  std::filesystem::remove(file);
}

}  // namespace
