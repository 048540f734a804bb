/*
 * Times how long a fight goes without a blow and writes a warning once the limit is reached. Event
 * handlers set a flag whenever a unit's health falls or an enemy is destroyed; the per-frame Watch
 * reads that flag, clears it, and either restarts the clock or adds the frame's time. Start must
 * be called first, or no blow is ever heard and a lively wave would count as stalled.
 */
#include "app/headless/StallWatchdog.h"

#include <cstdio>

#include "combat/HealthSystem.h"
#include "combat/UNITSTATE.h"
#include "enemies/EnemyActions.h"
#include "enemies/MyEnemyWaveSystem.h"
#include "flow/MyGameManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace app {
namespace {

std::string Place(const platform::GameObject& unit) {
  const auto p = unit.transform().position();
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return text;
}

bool FighterStanding(const platform::Scene& scene) {
  const platform::GameObject* player = scene.FindGameObjectWithTag("Player");
  const auto* health = player ? player->GetComponent<game::HealthSystem>() : nullptr;
  return health && health->CurrentHp > 0;
}

}  // namespace

void StallWatchdog::Start() {
  healthHeard_ = game::HealthSystem::onHealthChange.Subscribe(
      [this](float fraction, platform::GameObject* unit) { NoteHealth(fraction, unit); });
  deathsHeard_ = game::EnemyActions::OnUnitDestroy.Subscribe([this](platform::GameObject* unit) {
    blowLanded_ = true;
    health_.erase(unit);  // a pooled enemy comes back at full health
  });
}

void StallWatchdog::NoteHealth(float fraction, platform::GameObject* unit) {
  const auto seen = health_.find(unit);
  // A unit not heard of yet counts as full: a first fraction of 0.8 is a blow, a first 1.0 is not.
  // Healing only raises the mark that the next fall is measured from.
  const float before = seen == health_.end() ? 1.0f : seen->second;
  if (fraction < before) blowLanded_ = true;
  health_[unit] = fraction;
}

bool StallWatchdog::Watch(const platform::Scene* scene, float dt) {
  const auto* manager = scene ? manager_.Get(*scene, false) : nullptr;
  const auto* waves = manager ? manager->enemyWaveSystem : nullptr;
  // A non-null waves implies a non-null scene, so the dereference relies on the order of these
  // tests.
  const bool fighting = waves && !waves->WavesCompleted() && FighterStanding(*scene);
  // -1 stands for no fight, so entering or leaving one also counts as a change of wave.
  const int wave = fighting ? waves->currentWaveNumber : -1;
  const bool moved = blowLanded_ || wave != wave_;
  // A new wave's enemies are new objects, which may take the place of old ones.
  if (wave != wave_) health_.clear();
  blowLanded_ = false;
  wave_ = wave;
  if (!fighting || moved) {
    quiet_ = 0.0f;
    reported_ = false;
    return false;
  }
  quiet_ += dt;
  // The clock runs on after a report, but reported_ holds back further ones until a blow or a new
  // wave clears it. With frames of 0.5 s the report comes on the 120th quiet frame.
  if (reported_ || quiet_ < kQuietLimit) return false;
  reported_ = true;
  ++stalls_;
  // currentWaveNumber is logged one higher: 0 reads as wave 1.
  lastReport_ = Report(*scene, wave + 1);
  platform::Log::Warning(lastReport_);
  return true;
}

std::string StallWatchdog::Report(const platform::Scene& scene, int wave) const {
  std::string line = "stall: seed " + (seed_ ? std::to_string(*seed_) : std::string("none")) + ", wave " +
                     std::to_string(wave) + ": no blow landed for " + std::to_string(static_cast<int>(kQuietLimit)) +
                     " s";
  if (const platform::GameObject* player = scene.FindGameObjectWithTag("Player")) {
    line += "; fighter at " + Place(*player);
  }
  std::string enemies;
  int living = 0;
  for (const platform::GameObject* enemy : scene.FindGameObjectsWithTag("Enemy")) {
    const auto* actions = enemy->GetComponent<game::EnemyActions>();
    // Dead enemies can still be found by their tag, so they are left out of both the count and the
    // list.
    if (!actions || actions->IsDead()) continue;
    ++living;
    enemies += (enemies.empty() ? "" : ", ") + enemy->name() + " at " + Place(*enemy) + " " +
               std::string(game::UnitStateName(actions->EnemyState()));
  }
  return line + "; " + std::to_string(living) + " living enem" + (living == 1 ? "y" : "ies") +
         (enemies.empty() ? "" : ": " + enemies);
}

}  // namespace app
