/*
 * Turns the running wave counters into one duration for each cleared wave.
 */
#include "app/headless/WaveClock.h"

namespace app {

void WaveClock::Note(const platform::Scene* scene, const RunStats& stats, double now) {
  if (scene != scene_) {
    scene_ = scene;
    waveSeconds_.clear();
    waveStart_ = now;
    reached_ = stats.wavesReached;
    cleared_ = stats.wavesCleared;
  }
  // Comes before waveStart_ moves, so a wave cleared in the frame the next begins is timed from
  // its own start.
  for (; cleared_ < stats.wavesCleared; ++cleared_) waveSeconds_.push_back(now - waveStart_);
  if (stats.wavesReached > reached_) {
    reached_ = stats.wavesReached;
    waveStart_ = now;
  }
}

}  // namespace app
