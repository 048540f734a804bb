#include "app/headless/FightWatch.h"

#include "app/headless/RunStats.h"
#include "combat/MyPlayer.h"
#include "flow/MyGameManager.h"
#include "flow/PlayerSpawnPoint.h"
#include "platform/Scene.h"

namespace app {
bool FightWatch::Over(const platform::Scene& scene) {
  // Without a spawn point the stats name no fighter, and a fight without one is never over.
  return Stats(scene, 0).fightOver();
}

RunStats FightWatch::Stats(const platform::Scene& scene, int kills) {
  return RunStats::Of(manager_.Get(scene, true), player_.Get(scene, true), spawn_.Get(scene, true), kills);
}

}  // namespace app
