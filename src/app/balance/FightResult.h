#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// How one fight of a balance run went, read off the summary line its worker printed.
struct FightResult {
  unsigned seed = 0;
  int wavesCleared = 0;
  int wavesTotal = 0;
  double seconds = 0.0;  // game seconds until it ended, or the cap
  int kills = 0;
  std::vector<double> waveSeconds;  // of each wave it cleared, in order
  bool stalled = false;             // the stall watchdog ended it
  bool capped = false;              // still going at the time cap
  std::string stallReport;          // what the watchdog saw when it ended it

  // Nothing when |summaryLine| is not a headless summary of a fight.
  static std::optional<FightResult> FromSummary(const std::string& summaryLine);
};

}  // namespace app
