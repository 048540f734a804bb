#pragma once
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

 private:
  // Looks up whatever is missing or gone; false while the scene has no fighter to watch.
  bool Find(const platform::Scene& scene);

  const platform::Scene* scene_ = nullptr;
  platform::WeakRef<game::MyGameManager> manager_;
  platform::WeakRef<game::MyPlayer> player_;
  platform::WeakRef<game::PlayerSpawnPoint> spawn_;
};

}  // namespace app
