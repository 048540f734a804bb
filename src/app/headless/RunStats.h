#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Math.h"

namespace platform {
class Scene;
}

namespace game {
class MyGameManager;
class MyPlayer;
class PlayerSpawnPoint;
}  // namespace game

namespace app {

// What a run has achieved so far, read off the live scene and the store: for summaries,
// progress lines and the balance run.
struct RunStats {
  int wavesReached = 0;
  int wavesCleared = 0;  // waves whose boss has fallen
  int wavesTotal = 0;    // waves the street has
  int score = 0;
  int kills = 0;
  std::optional<int> coins;  // the stored coins; none when the store cannot be read
  bool playerAlive = false;
  std::string street;                                // the street fought on (its Stages/ name); empty outside a fight
  std::string fighter;                               // the blueprint of the fighter in the scene; empty without one
  std::optional<platform::Vector3> fighterPosition;  // where the fighter stands (z: the depth lane)

  // `kills` is counted by the caller, which hears every enemy death. The coins are read from the
  // store only when asked for: a store read is too dear for every frame.
  static RunStats Collect(const platform::Scene& scene, int kills, bool withCoins = false);
  // The same from the scene's game manager, fighter and spawn point (any may be missing),
  // without the coins.
  static RunStats Of(const game::MyGameManager* manager, const game::MyPlayer* player,
                     const game::PlayerSpawnPoint* spawn, int kills);
  // The fight is over: the fighter has fallen, or every wave is cleared.
  bool fightOver() const;
  nlohmann::ordered_json ToJson() const;
};

}  // namespace app
