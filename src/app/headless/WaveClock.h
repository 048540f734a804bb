#pragma once
#include <vector>

#include "app/headless/RunStats.h"

namespace platform {
class Scene;
}

namespace app {

// How long each wave of the current fight took: from its start (the fight's start for the
// first) until its boss fell. A new scene is a new fight.
class WaveClock {
 public:
  // Once a frame, with the frame's stats and the game time.
  void Note(const platform::Scene* scene, const RunStats& stats, double now);
  // Game seconds of each wave cleared so far, in order.
  const std::vector<double>& waveSeconds() const { return waveSeconds_; }

 private:
  const platform::Scene* scene_ = nullptr;
  std::vector<double> waveSeconds_;
  double waveStart_ = 0.0;
  int reached_ = 0;
  int cleared_ = 0;
};

}  // namespace app
