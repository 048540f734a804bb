#include "app/headless/FightWatch.h"

#include "app/headless/RunStats.h"
#include "combat/MyPlayer.h"
#include "flow/MyGameManager.h"
#include "flow/PlayerSpawnPoint.h"
#include "platform/Scene.h"

namespace app {
namespace {

// Gone, or leaving at the frame's end: a scene search would pass it over.
template <typename T>
bool Lost(const platform::WeakRef<T>& ref) {
  return !ref || ref->gameObject().destroyed();
}

template <typename T>
void Refind(platform::WeakRef<T>& ref, const platform::Scene& scene) {
  if (Lost(ref)) ref.Set(scene.FindObjectOfType<T>(true));
}

}  // namespace

void FightWatch::Find(const platform::Scene& scene) {
  if (scene_ != &scene) {
    scene_ = &scene;
    manager_ = {};
    player_ = {};
    spawn_ = {};
  }
  Refind(manager_, scene);
  Refind(player_, scene);
  Refind(spawn_, scene);
}

bool FightWatch::Over(const platform::Scene& scene) {
  // Without a spawn point the stats name no fighter, and a fight without one is never over.
  return Stats(scene, 0).fightOver();
}

RunStats FightWatch::Stats(const platform::Scene& scene, int kills) {
  Find(scene);
  return RunStats::Of(manager_.get(), player_.get(), spawn_.get(), kills);
}

}  // namespace app
