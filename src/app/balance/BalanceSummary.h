#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/balance/FightResult.h"

namespace app {

// What a balance run found, as the one JSON line it prints:
//   {"fights":N,"difficulty":"normal","botSkill":"novice","clearedWave":[...],"clearedWaveCI":[[lo,hi],...],
//    "clearedAll":...,"clearedAllCI":[lo,hi],"medianSeconds":...,"medianKills":...,
//    "medianWaveSeconds":[...],"stalls":S,"capped":C}
// clearedWave[k] is the fraction of fights that cleared wave k+1; each share has its 95 % Wilson
// interval beside it. medianWaveSeconds[k] is the median length of wave k+1 over the fights that
// cleared it (null when none did). stalls counts the fights the stall watchdog ended, capped those
// still going at the time cap; both count as they stood.
struct BalanceSummary {
  using Interval = std::array<double, 2>;

  int fights = 0;
  std::string difficulty;
  std::string botSkill;
  std::vector<double> clearedWave;
  std::vector<Interval> clearedWaveCI;
  double clearedAll = 0.0;
  Interval clearedAllCI{0.0, 1.0};
  double medianSeconds = 0.0;
  double medianKills = 0.0;
  std::vector<std::optional<double>> medianWaveSeconds;
  int stalls = 0;
  int capped = 0;

  // The 95 % Wilson score interval of a share of |successes| in |trials|.
  static Interval Wilson(int successes, int trials);

  static BalanceSummary FromFights(const std::vector<FightResult>& fights, std::string difficulty,
                                   std::string botSkill);
  std::string ToJsonLine() const;
  // Nothing (and |error| set) when |line| is not such a line.
  static std::optional<BalanceSummary> FromJsonLine(const std::string& line, std::string& error);

  // The survival curve: the share of fights still going when each wave starts (1 for the first),
  // then the share that cleared them all.
  std::vector<double> SurvivalCurve() const;
  std::string Label() const;  // "normal + novice"
};

}  // namespace app
