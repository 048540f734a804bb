/*
 * Reads a run's progress off the live scene into plain numbers and turns them into JSON. Whatever
 * the scene lacks keeps its default.
 */
#include "app/RunStats.h"

#include "combat/HealthSystem.h"
#include "combat/MyPlayer.h"
#include "flow/MyGameManager.h"
#include "platform/Scene.h"
#include "progress/InventoryConstants.h"
#include "progress/PlayerInventory.h"

namespace app {

RunStats RunStats::Collect(const platform::Scene& scene, int kills) {
  RunStats s;
  s.kills = kills;
  if (const auto* manager = scene.FindObjectOfType<game::MyGameManager>(true)) {
    s.score = manager->points();
    // currentWave counts from 0, so the first wave reports as 1; 0 is left for a manager without a
    // wave system.
    s.wavesReached = manager->enemyWaveSystem ? manager->currentWave() + 1 : 0;
  }
  if (const auto* player = scene.FindObjectOfType<game::MyPlayer>(true)) {
    if (const auto* inventory = player->GetPlayerInventory()) {
      s.coins = inventory->GetItemCount(game::InventoryConstants::ItemPlayerPoints);
    }
    const auto* health = player->GetComponent<game::HealthSystem>();
    // A player without a HealthSystem counts as not alive.
    s.playerAlive = health && health->CurrentHp > 0;
  }
  return s;
}

nlohmann::ordered_json RunStats::ToJson() const {
  // ordered_json keeps the keys in the order they are added.
  nlohmann::ordered_json j;
  j["wavesReached"] = wavesReached;
  j["score"] = score;
  j["kills"] = kills;
  j["coins"] = coins;
  j["playerAlive"] = playerAlive;
  return j;
}

}  // namespace app
