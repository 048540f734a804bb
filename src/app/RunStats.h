#pragma once
#include <nlohmann/json.hpp>

namespace platform {
class Scene;
}

namespace app {

// What a run has achieved so far, read off the live scene: for summaries and progress lines.
struct RunStats {
  int wavesReached = 0;
  int score = 0;
  int kills = 0;
  int coins = 0;
  bool playerAlive = false;

  // `kills` is counted by the caller, which hears every enemy death.
  static RunStats Collect(const platform::Scene& scene, int kills);
  nlohmann::ordered_json ToJson() const;
};

}  // namespace app
