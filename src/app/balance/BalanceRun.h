#pragma once
#include <string>
#include <vector>

#include "app/balance/BalanceSummary.h"
#include "app/launch/LaunchOptions.h"

namespace app {

// N fights of the street, one child process each on every core, each on a fresh profile in
// memory, so the player's saves are never read or changed. Prints one JSON line on stdout and
// a progress line on stderr; draws the survival curves when asked.
class BalanceRun {
 public:
  static constexpr const char* kFightScene = "01_Street";
  static constexpr float kFightCapSeconds = 1200.0f;  // a fight still going then counts as it stands
  static constexpr unsigned kDefaultFirstSeed = 1;

  // 0 when every fight ran (and the chart was written); 1 when a fight or the chart failed;
  // 2 for a chart file of earlier runs that cannot be read.
  static int Run(const LaunchOptions& options);
  // The worker's command line for one fight.
  static std::vector<std::string> FightCommand(const LaunchOptions& options, unsigned seed);

 private:
  // Plays the run's fights (or its shard's); `lines` gains each fight's summary line.
  static bool PlayFights(const LaunchOptions& options, BalanceSummary& summary, std::vector<std::string>& lines);
  // A shard prints its header and its fights' lines, for --balance-merge to put together.
  static int PrintShard(const LaunchOptions& options, const BalanceSummary& summary,
                        const std::vector<std::string>& lines);
  static bool ReadCurves(const std::vector<std::string>& files,
                         std::vector<std::pair<std::string, BalanceSummary>>& curves);
};

}  // namespace app
