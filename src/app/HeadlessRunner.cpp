#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/RunStats.h"
#include "app/replay/InputRecorder.h"
#include "app/replay/InputReplayer.h"
#include "enemies/EnemyActions.h"
#include "platform/Application.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "progress/PlayerSettings.h"

namespace app {

int HeadlessRunner::Run() {
  const auto start = std::chrono::steady_clock::now();
  killCounter_ = game::EnemyActions::OnUnitDestroy.Subscribe([this](platform::GameObject*) { ++kills_; });
  const long totalFrames = static_cast<long>(options_.seconds / kFrameTime + 0.5f);
  const long progressEvery = static_cast<long>(10.0f / kFrameTime);
  for (frames_ = 0; frames_ < totalFrames && !platform::Application::quitRequested(); ++frames_) {
    NoteSceneChange();
    if (options_.stopAtFightEnd && FightOver()) break;
    if (options_.autoplay) bot_.Tick(kFrameTime);
    if (input_.replay) {
      input_.replay->FeedDue(platform::Time::frameCount());
      deviceFollower_.Update();
    }
    platform::Runtime::Frame(kFrameTime);
    if (frames_ > 0 && frames_ % progressEvery == 0) PrintProgress();
  }
  platform::Runtime::Quit();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s\n", Summary(wall).c_str());
  std::fflush(stdout);
  return 0;
}

void HeadlessRunner::NoteSceneChange() {
  const platform::Scene* scene = platform::SceneManager::ActiveScene();
  if (scene == lastScene_) return;
  lastScene_ = scene;
  if (!scene || !scene->FindGameObjectWithTag("Player")) return;
  ++fights_;
  lastFighter_ = RunStats::Collect(*scene, kills_).fighter;
}

bool HeadlessRunner::FightOver() const {
  const platform::Scene* scene = platform::SceneManager::ActiveScene();
  return scene && RunStats::Collect(*scene, kills_).fightOver();
}

void HeadlessRunner::PrintProgress() const {
  const platform::Scene* scene = platform::SceneManager::ActiveScene();
  if (!scene) return;
  const RunStats s = RunStats::Collect(*scene, kills_);
  std::fprintf(stderr, "[%7.1fs] scene %s  wave %d  score %d  kills %d  fights %d\n", platform::Time::time(),
               scene->name().c_str(), s.wavesReached, s.score, s.kills, fights_);
}

std::string HeadlessRunner::Summary(double wallSeconds) const {
  const platform::Scene* scene = platform::SceneManager::ActiveScene();
  nlohmann::ordered_json j;
  j["scene"] = scene ? scene->name() : "";
  j["seed"] = options_.seed ? nlohmann::json(*options_.seed) : nlohmann::json(nullptr);
  j["autoplay"] = options_.autoplay;
  if (options_.autoplay) j["botSkill"] = BotSkillName(options_.botSkill);
  j["difficulty"] = game::DifficultyName(game::PlayerSettings::Current().difficulty);
  if (scene) {
    auto stats = RunStats::Collect(*scene, kills_, true).ToJson();
    if (stats["fighter"] == "") stats["fighter"] = lastFighter_;
    for (const auto& [k, v] : stats.items()) j[k] = v;
  }
  j["fights"] = fights_;
  j["frames"] = frames_;
  j["gameSeconds"] = platform::Time::timeAsDouble();
  j["wallSeconds"] = wallSeconds;
  j["framesPerSecond"] = wallSeconds > 0.0 ? static_cast<double>(frames_) / wallSeconds : 0.0;
  return j.dump();
}

}  // namespace app
