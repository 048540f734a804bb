/*
 * Gathers the figures of a run from the scene and judges from them whether the fight is over.
 * Collect looks the objects up and can add the stored coins; Of does the rest from pointers, so a
 * caller that keeps them can skip the scan. fightOver and ToJson read only the filled fields.
 */
#include "app/headless/RunStats.h"

#include <algorithm>

#include "combat/HealthSystem.h"
#include "combat/MyPlayer.h"
#include "enemies/MyEnemyWaveSystem.h"
#include "enemies/Stage.h"
#include "flow/MyGameManager.h"
#include "flow/PlayerSpawnPoint.h"
#include "platform/Scene.h"
#include "progress/EncriptedStowboxItemRepository.h"
#include "progress/InventoryConstants.h"

namespace app {
namespace {

// A wave counts as cleared once its boss is down, before the pause that leads to the next one.
int WavesCleared(game::MyEnemyWaveSystem& waves) {
  if (!waves.waveGenerator) return 0;
  const int total = waves.waveGenerator->GetWavesCount();
  const game::EnemyWave* current = waves.CurrentWave();
  // A wave without enemies or bosses never counts as done, whatever WaveComplete says.
  const bool currentDone = current && (current->EnemyCount > 0 || current->BossCount > 0) && current->WaveComplete();
  // With 5 waves in all, a wave number of 4 and the current wave done, this gives 5; min keeps the
  // sum from passing the total.
  return std::min(total, waves.currentWaveNumber + (currentDone ? 1 : 0));
}

std::string FighterBlueprint(const game::PlayerSpawnPoint* spawn) {
  return spawn && spawn->MyPlayer() ? spawn->SpawnedBlueprint() : "";
}

std::optional<int> StoredCoins() {
  const auto stored = game::EncriptedStowboxItemRepository().Read();
  // Nothing stored yet means 0 coins, while a record that can't be read gives nullopt, so the two
  // stay apart.
  if (stored.state == game::RecordState::Missing) return 0;
  if (!stored.record) return std::nullopt;
  return stored.record->GetItemCount(game::InventoryConstants::ItemPlayerPoints);
}

}  // namespace

RunStats RunStats::Collect(const platform::Scene& scene, int kills, bool withCoins) {
  RunStats s = Of(scene.FindObjectOfType<game::MyGameManager>(true), scene.FindObjectOfType<game::MyPlayer>(true),
                  scene.FindObjectOfType<game::PlayerSpawnPoint>(true), kills);
  if (withCoins) s.coins = StoredCoins();
  return s;
}

// Any of the pointers may be null; the fields that depend on it are then left at their defaults or
// empty.
RunStats RunStats::Of(const game::MyGameManager* manager, const game::MyPlayer* player,
                      const game::PlayerSpawnPoint* spawn, int kills) {
  RunStats s;
  s.kills = kills;
  if (manager) {
    s.score = manager->points();
    if (manager->stage) s.street = manager->stage->street;
    // currentWave counts from 0, so the first wave is reported as 1.
    s.wavesReached = manager->enemyWaveSystem ? manager->currentWave() + 1 : 0;
    if (manager->enemyWaveSystem) {
      s.wavesCleared = WavesCleared(*manager->enemyWaveSystem);
      if (manager->enemyWaveSystem->waveGenerator)
        s.wavesTotal = manager->enemyWaveSystem->waveGenerator->GetWavesCount();
    }
  }
  if (player) {
    const auto* health = player->GetComponent<game::HealthSystem>();
    // A fighter without a HealthSystem counts as not alive.
    s.playerAlive = health && health->CurrentHp > 0;
    s.fighterPosition = player->transform().position();
  }
  s.fighter = FighterBlueprint(spawn);
  return s;
}

bool RunStats::fightOver() const {
  // Checked first, so a fighter who hasn't spawned yet isn't taken for a dead one.
  if (fighter.empty()) return false;
  // Without the wavesTotal > 0 test, 0 of 0 waves would count as a finished fight.
  return !playerAlive || (wavesTotal > 0 && wavesCleared >= wavesTotal);
}

nlohmann::ordered_json RunStats::ToJson() const {
  nlohmann::ordered_json j;
  j["street"] = street;
  j["fighter"] = fighter;
  j["wavesReached"] = wavesReached;
  j["wavesCleared"] = wavesCleared;
  j["wavesTotal"] = wavesTotal;
  j["score"] = score;
  j["kills"] = kills;
  j["coins"] = coins ? nlohmann::ordered_json(*coins) : nlohmann::ordered_json(nullptr);
  j["playerAlive"] = playerAlive;
  if (fighterPosition) {
    j["fighterPosition"] = {{"x", fighterPosition->x}, {"y", fighterPosition->y}, {"z", fighterPosition->z}};
  } else {
    j["fighterPosition"] = nullptr;
  }
  return j;
}

}  // namespace app
