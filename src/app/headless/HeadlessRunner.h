#pragma once
#include <string>

#include "app/bot/AutoplayBot.h"
#include "app/headless/FightWatch.h"
#include "app/headless/RunTally.h"
#include "app/headless/StallWatchdog.h"
#include "app/headless/WaveClock.h"
#include "app/input/InputDeviceFollower.h"
#include "app/launch/LaunchOptions.h"
#include "app/replay/RunInput.h"

namespace app {

// Runs a scene with a fixed frame time as fast as the CPU allows, prints progress lines and
// ends with one JSON summary line on stdout. A stall watchdog looks on: a stalled wave is
// logged, and with --stop-at-fight-end it ends the fight.
class HeadlessRunner {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  explicit HeadlessRunner(const LaunchOptions& options, RunInput input = {})
      : options_(options), input_(input), bot_(options.botSkill), watchdog_(options.seed) {
    bot_.SetGoesRoundBetweenFights(!options.stopAtFightEnd);
  }
  // 0 on success; non-zero when the scene could not be loaded.
  int Run();
  // The summary line of the run so far (exposed for tests).
  std::string Summary(double wallSeconds) const;

 private:
  void PrintProgress() const;
  // Notes the wave times now and then; true when the run should stop here.
  bool FightEnds();

  const LaunchOptions& options_;
  RunInput input_;
  AutoplayBot bot_;
  InputDeviceFollower deviceFollower_;
  RunTally tally_;
  FightWatch fightWatch_;
  StallWatchdog watchdog_;
  WaveClock waveClock_;
  // The wave clock and the watchdog scan the scene: a quarter second apart, not every frame.
  static constexpr long kLookEvery = 15;
  float unwatched_ = 0.0f;  // game seconds since the watchdog last looked
  long frames_ = 0;
  bool stalled_ = false;  // the watchdog found the fight stalled
  bool capped_ = false;   // --seconds ran out with the fight still going
};

}  // namespace app
