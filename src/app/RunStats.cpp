#include "app/RunStats.h"

#include "platform/Scene.h"

namespace app {

RunStats RunStats::Collect(const platform::Scene& scene) {
  RunStats s;
  (void)scene;
  return s;
}

nlohmann::ordered_json RunStats::ToJson() const {
  nlohmann::ordered_json j;
  j["wavesReached"] = wavesReached;
  j["score"] = score;
  j["kills"] = kills;
  j["coins"] = coins;
  j["playerAlive"] = playerAlive;
  return j;
}

}  // namespace app
