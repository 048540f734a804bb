/*
 * Condenses the results of many fights into per-wave shares, medians and confidence intervals, and
 * carries them to and from one line of JSON. FromFights does the counting, with Wilson giving the
 * interval for each share. FromJsonLine insists on a few core fields and fills in or defaults the
 * others, so shorter lines still load. SurvivalCurve then turns the shares into points to plot.
 */
#include "app/balance/BalanceSummary.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace app {
namespace {

// Takes its own copy because sorting would reorder the caller's values. An even count averages the
// two middle ones, so 3, 5, 8, 20 gives 6.5; an empty list gives 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// Divides by the whole number of steps per unit, so the result is the double nearest the
// decimal and prints as "0.945", not "0.9450000000000001".
double Rounded(double value, double stepsPerUnit) { return std::round(value * stepsPerUnit) / stepsPerUnit; }

// The two-sided 95 % point of the standard normal distribution. The intervals written out and
// those rebuilt from shares both depend on it.
constexpr double kZ95 = 1.959964;

nlohmann::ordered_json IntervalJson(const BalanceSummary::Interval& i) {
  return nlohmann::ordered_json::array({i[0], i[1]});
}

// Accepts only a pair [lo, hi] with 0 <= lo <= hi <= 1. The type and size tests come first because
// the later ones index the array and convert its elements.
bool IsInterval(const nlohmann::json& v) {
  return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() && v[0].get<double>() >= 0.0 &&
         v[0].get<double>() <= v[1].get<double>() && v[1].get<double>() <= 1.0;
}

// An older line has no intervals: they follow from its shares and its number of fights.
BalanceSummary::Interval IntervalOfShare(double share, int fights) {
  // Recovers the count from a share rounded to three decimals: 0.667 of 3 fights is 2.001, which
  // rounds to 2. Truncating instead could lose a fight when the product falls just below a whole
  // number.
  return BalanceSummary::Wilson(static_cast<int>(std::lround(share * fights)), fights);
}

}  // namespace

BalanceSummary::Interval BalanceSummary::Wilson(int successes, int trials) {
  // With no trials nothing is known, so the interval is the whole range; this also keeps n from
  // being a zero divisor below.
  if (trials <= 0) return {0.0, 1.0};
  const double n = trials;
  const double p = successes / n;
  const double z2 = kZ95 * kZ95;
  // The centre is pulled from p towards one half, more strongly for small n. That keeps the
  // interval useful at the extremes: 0 of 10 gives 0 to 0.278, where a plain normal interval would
  // have no width, and 5 of 10 gives 0.237 to 0.763.
  const double centre = (p + z2 / (2.0 * n)) / (1.0 + z2 / n);
  const double half = kZ95 * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n)) / (1.0 + z2 / n);
  // Clamped before rounding, since floating-point error can push an end slightly past 0 or 1, and
  // IsInterval would refuse such a pair when the line is read back.
  return {Rounded(std::max(0.0, centre - half), 1000.0), Rounded(std::min(1.0, centre + half), 1000.0)};
}

BalanceSummary BalanceSummary::FromFights(const std::vector<FightResult>& fights, std::string difficulty,
                                          std::string botSkill) {
  BalanceSummary s;
  s.fights = static_cast<int>(fights.size());
  s.difficulty = std::move(difficulty);
  s.botSkill = std::move(botSkill);
  int waves = 0;
  // The longest fight sets the number of waves, so the per-wave lists below all get the same
  // length. With no fights it stays 0 and those lists stay empty.
  for (const auto& f : fights) waves = std::max(waves, f.wavesTotal);
  std::vector<double> seconds, kills, clearedRuns;
  for (const auto& f : fights) {
    seconds.push_back(f.seconds);
    kills.push_back(f.kills);
    if (waves > 0 && f.wavesCleared >= waves) clearedRuns.push_back(f.seconds);
  }
  for (int wave = 1; wave <= waves; ++wave) {
    // A fight that cleared wave 5 also counts for waves 1 to 4, so the shares can only stay level
    // or fall from one wave to the next.
    const auto cleared = static_cast<int>(
        std::count_if(fights.begin(), fights.end(), [wave](const FightResult& f) { return f.wavesCleared >= wave; }));
    s.clearedWave.push_back(
        fights.empty() ? 0.0 : Rounded(static_cast<double>(cleared) / static_cast<double>(fights.size()), 1000.0));
    s.clearedWaveCI.push_back(Wilson(cleared, s.fights));
    std::vector<double> lengths;
    for (const auto& f : fights) {
      // Wave times may be missing even for a cleared wave, so the list's own length decides, not
      // wavesCleared. Wave numbers start at 1 and the vector at 0, hence the minus one.
      if (f.waveSeconds.size() >= static_cast<std::size_t>(wave))
        lengths.push_back(f.waveSeconds[static_cast<std::size_t>(wave - 1)]);
    }
    // An empty entry, not 0, marks a wave without times, and it holds the place so that index k
    // still means wave k+1.
    s.medianWaveSeconds.push_back(lengths.empty() ? std::nullopt : std::optional(Rounded(Median(lengths), 10.0)));
  }
  // Clearing the last wave is clearing them all, so the final entry is reused. Without waves the
  // share is 0 and the interval is that of 0 successes.
  s.clearedAll = s.clearedWave.empty() ? 0.0 : s.clearedWave.back();
  s.clearedAllCI = s.clearedWaveCI.empty() ? Wilson(0, s.fights) : s.clearedWaveCI.back();
  s.stalls =
      static_cast<int>(std::count_if(fights.begin(), fights.end(), [](const FightResult& f) { return f.stalled; }));
  s.capped =
      static_cast<int>(std::count_if(fights.begin(), fights.end(), [](const FightResult& f) { return f.capped; }));
  // Times are kept to a tenth of a second. The median of kills is left unrounded, as it can only
  // be whole or end in .5.
  s.medianSeconds = Rounded(Median(seconds), 10.0);
  s.medianKills = Median(kills);
  if (!clearedRuns.empty()) s.medianClearedSeconds = Rounded(Median(clearedRuns), 10.0);
  return s;
}

std::string BalanceSummary::ToJsonLine() const {
  nlohmann::ordered_json j;
  j["fights"] = fights;
  j["difficulty"] = difficulty;
  j["botSkill"] = botSkill;
  j["clearedWave"] = clearedWave;
  auto intervals = nlohmann::ordered_json::array();
  for (const auto& i : clearedWaveCI) intervals.push_back(IntervalJson(i));
  j["clearedWaveCI"] = intervals;
  j["clearedAll"] = clearedAll;
  j["clearedAllCI"] = IntervalJson(clearedAllCI);
  j["medianSeconds"] = medianSeconds;
  j["medianKills"] = medianKills;
  j["medianClearedSeconds"] =
      medianClearedSeconds ? nlohmann::ordered_json(*medianClearedSeconds) : nlohmann::ordered_json(nullptr);
  auto waveSeconds = nlohmann::ordered_json::array();
  for (const auto& m : medianWaveSeconds)
    waveSeconds.push_back(m ? nlohmann::ordered_json(*m) : nlohmann::ordered_json(nullptr));
  j["medianWaveSeconds"] = waveSeconds;
  j["stalls"] = stalls;
  j["capped"] = capped;
  return j.dump();
}

std::optional<BalanceSummary> BalanceSummary::FromJsonLine(const std::string& line, std::string& error) {
  // With exceptions turned off, malformed text yields a discarded value, which is not an object,
  // so it takes the same error path as valid JSON of another kind.
  const auto j = nlohmann::json::parse(line, nullptr, false);
  if (!j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  // Each contains() must come before its lookup: j is const, and operator[] on a const object with
  // a missing key is undefined behaviour.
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
    if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 1.0) {
      error = "clearedWave holds fractions from 0 to 1";
      return std::nullopt;
    }
    s.clearedWave.push_back(v.get<double>());
  }
  s.clearedAll = j["clearedAll"].get<double>();
  if (j.contains("medianSeconds") && j["medianSeconds"].is_number()) s.medianSeconds = j["medianSeconds"].get<double>();
  if (j.contains("medianKills") && j["medianKills"].is_number()) s.medianKills = j["medianKills"].get<double>();
  if (j.contains("medianClearedSeconds") && j["medianClearedSeconds"].is_number()) {
    s.medianClearedSeconds = j["medianClearedSeconds"].get<double>();
  }
  // The stored intervals are used all together or not at all. One malformed pair, or a length that
  // differs from clearedWave, makes the loop below rebuild each of them from its share, so
  // clearedWaveCI always matches clearedWave in length.
  const bool waveIntervals = j.contains("clearedWaveCI") && j["clearedWaveCI"].is_array() &&
                             j["clearedWaveCI"].size() == s.clearedWave.size() &&
                             std::all_of(j["clearedWaveCI"].begin(), j["clearedWaveCI"].end(), IsInterval);
  for (std::size_t k = 0; k < s.clearedWave.size(); ++k) {
    s.clearedWaveCI.push_back(
        waveIntervals ? Interval{j["clearedWaveCI"][k][0].get<double>(), j["clearedWaveCI"][k][1].get<double>()}
                      : IntervalOfShare(s.clearedWave[k], s.fights));
  }
  s.clearedAllCI = j.contains("clearedAllCI") && IsInterval(j["clearedAllCI"])
                       ? Interval{j["clearedAllCI"][0].get<double>(), j["clearedAllCI"][1].get<double>()}
                       : IntervalOfShare(s.clearedAll, s.fights);
  if (j.contains("medianWaveSeconds") && j["medianWaveSeconds"].is_array()) {
    for (const auto& m : j["medianWaveSeconds"]) {
      // A null, or anything else that is not a number, becomes an empty entry instead of being
      // skipped, which would shift the later waves down by one.
      s.medianWaveSeconds.push_back(m.is_number() ? std::optional(m.get<double>()) : std::nullopt);
    }
  }
  if (j.contains("stalls") && j["stalls"].is_number_integer()) s.stalls = j["stalls"].get<int>();
  if (j.contains("capped") && j["capped"].is_number_integer()) s.capped = j["capped"].get<int>();
  return s;
}

std::vector<double> BalanceSummary::SurvivalCurve() const {
  // All fights are going when the first wave starts, hence the leading 1. Shares 0.9 and 0.5 give
  // 1, 0.9, 0.5: one point more than there are waves.
  std::vector<double> curve{1.0};
  curve.insert(curve.end(), clearedWave.begin(), clearedWave.end());
  return curve;
}

std::string BalanceSummary::Label() const { return difficulty + " + " + botSkill; }

}  // namespace app
