#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/balance/FightResult.h"

namespace app {

// What a balance run found, as the one JSON line it prints:
//   {"fights":N,"difficulty":"normal","botSkill":"novice","clearedWave":[...],"clearedAll":...,
//    "medianSeconds":...,"medianKills":...}
// clearedWave[k] is the fraction of fights that cleared wave k+1.
struct BalanceSummary {
  int fights = 0;
  std::string difficulty;
  std::string botSkill;
  std::vector<double> clearedWave;
  double clearedAll = 0.0;
  double medianSeconds = 0.0;
  double medianKills = 0.0;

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
