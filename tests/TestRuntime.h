#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/SqliteKeyValueStore.h"

namespace testing_support {

// A fresh runtime per test: empty scene, clock at zero, seeded random, recorded log.
class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Runtime::Reset();
    platform::Random::InitState(12345);
    // Never the player's real saves: every test gets an empty in-memory store.
    platform::KeyValueStore::SetDefault(
        std::make_unique<platform::SqliteKeyValueStore>(platform::SqliteKeyValueStore::kInMemory));
    // Nor the player's analytics queue: a queue with no file drops its events.
    platform::AnalyticsClient::SetShared(std::make_unique<platform::QueueFileAnalyticsClient>(std::filesystem::path()));
    scene_ = &platform::SceneManager::SetActiveScene(std::make_unique<platform::Scene>("Test"));
  }
  void TearDown() override {
    platform::Runtime::Reset();
    platform::KeyValueStore::ResetDefault();
    platform::AnalyticsClient::ResetShared();
  }

  platform::Scene& scene() { return *platform::SceneManager::ActiveScene(); }

  // Runs frames of a fixed length until `seconds` of real time have passed.
  void Advance(float seconds, float frame = 1.0f / 60.0f) {
    const int frames = static_cast<int>(seconds / frame + 0.5f);
    for (int i = 0; i < frames; ++i) platform::Runtime::Frame(frame);
  }
  void Frames(int count, float frame = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) platform::Runtime::Frame(frame);
  }

  platform::LogRecorder log;

 private:
  platform::Scene* scene_ = nullptr;
};

}  // namespace testing_support
