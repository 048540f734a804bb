#pragma once
#include "app/headless/KeptLookup.h"
#include "app/headless/RunStats.h"
#include "platform/GameObject.h"

namespace platform {
class Scene;
}
namespace game {
class HealthSystem;
class MyGameManager;
class MyPlayer;
class PlayerSpawnPoint;
}  // namespace game

namespace app {

// Answers "is the fight over?" every frame for --stop-at-fight-end without scanning the scene:
// it keeps the game manager, fighter and spawn point it found and looks again only when the
// scene changes or one of them goes. The answer is RunStats::fightOver()'s.
class FightWatch {
 public:
  bool Over(const platform::Scene& scene);
  // RunStats::Collect's answer (without the coins) from the kept objects: the wave clock asks
  // it every quarter second, and a scene scan then cost more than the whole frame.
  RunStats Stats(const platform::Scene& scene, int kills);

 private:
  KeptLookup<game::MyGameManager> manager_;
  KeptLookup<game::MyPlayer> player_;
  KeptLookup<game::PlayerSpawnPoint> spawn_;
};

}  // namespace app
