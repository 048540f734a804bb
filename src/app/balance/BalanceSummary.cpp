/*
 * Reduces the fights of a balance run to clear rates per wave and medians, and carries that
 * summary to and from a single line of JSON. FromFights does the arithmetic, while SurvivalCurve
 * and Label derive from the stored fields. FromJsonLine looks for the keys that ToJsonLine writes,
 * so a renamed key has to change in both.
 */
#include "app/balance/BalanceSummary.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace app {
namespace {

// Works on its own copy, since sorting reorders the values. An even count averages the middle two:
// 3, 1, 2, 10 sorts to 1, 2, 3, 10 and gives 2.5.
double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// Divides by the whole number of steps per unit, so the result is the double nearest the
// decimal and prints as "0.945", not "0.9450000000000001".
double Rounded(double value, double stepsPerUnit) { return std::round(value * stepsPerUnit) / stepsPerUnit; }

}  // namespace

BalanceSummary BalanceSummary::FromFights(const std::vector<FightResult>& fights, std::string difficulty,
                                          std::string botSkill) {
  BalanceSummary s;
  s.fights = static_cast<int>(fights.size());
  s.difficulty = std::move(difficulty);
  s.botSkill = std::move(botSkill);
  int waves = 0;
  // The fight with the most waves sets the length of the list; one with fewer waves counts as not
  // having cleared the later ones.
  for (const auto& f : fights) waves = std::max(waves, f.wavesTotal);
  std::vector<double> seconds, kills;
  for (const auto& f : fights) {
    seconds.push_back(f.seconds);
    kills.push_back(f.kills);
  }
  for (int wave = 1; wave <= waves; ++wave) {
    // A fight counts for every wave up to its wavesCleared, so the fractions never rise along the
    // list. Three fights that cleared 0, 1 and 3 of 3 waves give 0.667, 0.333, 0.333.
    const auto cleared = std::count_if(fights.begin(), fights.end(), [wave](const FightResult& f) { return f.wavesCleared >= wave; });
    s.clearedWave.push_back(fights.empty() ? 0.0 : Rounded(static_cast<double>(cleared) / static_cast<double>(fights.size()), 1000.0));
  }
  s.clearedAll = s.clearedWave.empty() ? 0.0 : s.clearedWave.back();
  s.medianSeconds = Rounded(Median(seconds), 10.0);
  // Needs no rounding: the median of whole numbers is whole or ends in .5.
  s.medianKills = Median(kills);
  return s;
}

std::string BalanceSummary::ToJsonLine() const {
  nlohmann::ordered_json j;
  j["fights"] = fights;
  j["difficulty"] = difficulty;
  j["botSkill"] = botSkill;
  j["clearedWave"] = clearedWave;
  j["clearedAll"] = clearedAll;
  j["medianSeconds"] = medianSeconds;
  j["medianKills"] = medianKills;
  return j.dump();
}

std::optional<BalanceSummary> BalanceSummary::FromJsonLine(const std::string& line, std::string& error) {
  // With exceptions turned off, broken JSON comes back as a discarded value, which fails the
  // object check.
  const auto j = nlohmann::json::parse(line, nullptr, false);
  if (!j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  // Each contains comes before its lookup because indexing a const object with a missing key is
  // undefined. The medians are left out here, as they are optional.
  const bool shaped = j.contains("fights") && j["fights"].is_number_integer() && j.contains("difficulty") &&
                      j["difficulty"].is_string() && j.contains("botSkill") && j["botSkill"].is_string() &&
                      j.contains("clearedWave") && j["clearedWave"].is_array() && j.contains("clearedAll") &&
                      j["clearedAll"].is_number();
  if (!shaped) {
    error = "not a balance summary (fights, difficulty, botSkill, clearedWave, clearedAll)";
    return std::nullopt;
  }
  BalanceSummary s;
  s.fights = j["fights"].get<int>();
  s.difficulty = j["difficulty"].get<std::string>();
  s.botSkill = j["botSkill"].get<std::string>();
  for (const auto& v : j["clearedWave"]) {
    // The type is checked first, since get<double> throws on a value that is not a number.
    if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 1.0) {
      error = "clearedWave holds fractions from 0 to 1";
      return std::nullopt;
    }
    s.clearedWave.push_back(v.get<double>());
  }
  s.clearedAll = j["clearedAll"].get<double>();
  if (j.contains("medianSeconds") && j["medianSeconds"].is_number()) s.medianSeconds = j["medianSeconds"].get<double>();
  if (j.contains("medianKills") && j["medianKills"].is_number()) s.medianKills = j["medianKills"].get<double>();
  return s;
}

std::vector<double> BalanceSummary::SurvivalCurve() const {
  // Fractions 0.667 and 0.333 become the curve 1, 0.667, 0.333, one entry longer than the list of
  // waves.
  std::vector<double> curve{1.0};
  curve.insert(curve.end(), clearedWave.begin(), clearedWave.end());
  return curve;
}

std::string BalanceSummary::Label() const { return difficulty + " + " + botSkill; }

}  // namespace app
