#pragma once
#include <string>

#include "app/AutoplayBot.h"
#include "app/FightWatch.h"
#include "app/LaunchOptions.h"
#include "app/RunTally.h"
#include "app/replay/InputDeviceFollower.h"
#include "app/replay/RunInput.h"

namespace app {

// Runs a scene with a fixed frame time as fast as the CPU allows, prints progress lines and
// ends with one JSON summary line on stdout.
class HeadlessRunner {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  explicit HeadlessRunner(const LaunchOptions& options, RunInput input = {})
      : options_(options), input_(input), bot_(options.botSkill) {
    bot_.SetGoesRoundBetweenFights(!options.stopAtFightEnd);
  }
  // 0 on success; non-zero when the scene could not be loaded.
  int Run();
  // The summary line of the run so far (exposed for tests).
  std::string Summary(double wallSeconds) const;

 private:
  void PrintProgress() const;
  bool FightOver();

  const LaunchOptions& options_;
  RunInput input_;
  AutoplayBot bot_;
  InputDeviceFollower deviceFollower_;
  RunTally tally_;
  FightWatch fightWatch_;
  long frames_ = 0;
};

}  // namespace app
