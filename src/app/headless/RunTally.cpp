/*
 * Keeps the totals that outlive a single scene and joins them, at the end, with a fresh reading of
 * the active one. Kills come from the enemy death event, fights from a change of active scene
 * noticed between frames. Start must run before the first death that is to count, and NoteFrame
 * must see each scene while it is active.
 */
#include "app/headless/RunTally.h"

#include <nlohmann/json.hpp>

#include "app/headless/RunStats.h"
#include "enemies/EnemyActions.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "progress/PlayerPreferences.h"

namespace app {

void RunTally::Start() {
  killCounter_ = game::EnemyActions::OnUnitDestroy.Subscribe([this](platform::GameObject*) { ++kills_; });
}

void RunTally::NoteFrame() {
  const platform::Scene* scene = platform::SceneManager::ActiveScene();
  if (scene == lastScene_) return;
  lastScene_ = scene;
  // A scene without a fighter, such as a menu, is remembered but is no fight.
  if (!scene || !scene->FindGameObjectWithTag("Player")) return;
  ++fights_;
  lastFighter_ = RunStats::Collect(*scene, kills_).fighter;
}

nlohmann::ordered_json RunTally::SummaryJson(const LaunchOptions& options, long frames, double wallSeconds) const {
  const platform::Scene* scene = platform::SceneManager::ActiveScene();
  nlohmann::ordered_json j;
  j["scene"] = scene ? scene->name() : "";
  j["seed"] = options.seed ? nlohmann::json(*options.seed) : nlohmann::json(nullptr);
  j["autoplay"] = options.autoplay;
  if (options.autoplay) j["botSkill"] = BotSkillName(options.botSkill);
  j["difficulty"] = game::DifficultyName(game::PlayerPreferences::Current().difficulty);
  if (scene) {
    auto stats = RunStats::Collect(*scene, kills_, true).ToJson();
    // When the active scene has no fighter, the last fight's one is named instead.
    if (stats["fighter"] == "") stats["fighter"] = lastFighter_;
    for (const auto& [k, v] : stats.items()) j[k] = v;
  }
  j["fights"] = fights_;
  j["frames"] = frames;
  j["gameSeconds"] = platform::Time::timeAsDouble();
  j["wallSeconds"] = wallSeconds;
  // 600 frames in 10 seconds give 60; a zero time gives 0 instead of a division by zero.
  j["framesPerSecond"] = wallSeconds > 0.0 ? static_cast<double>(frames) / wallSeconds : 0.0;
  return j;
}

}  // namespace app
