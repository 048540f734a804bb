/*
 * Reads one fight's JSON summary line into a FightResult, refusing lines whose core numbers are
 * missing or contradict each other, while optional details fall back to defaults.
 */
#include "app/balance/FightResult.h"

#include <nlohmann/json.hpp>

namespace app {

std::optional<FightResult> FightResult::FromSummary(const std::string& summaryLine) {
  const auto j = nlohmann::json::parse(summaryLine, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  // These keys are read without further checks below, so each must be present and numeric first.
  for (const char* key : {"seed", "wavesCleared", "wavesTotal", "gameSeconds", "kills"}) {
    if (!j.contains(key) || !j[key].is_number()) return std::nullopt;
  }
  FightResult r;
  r.seed = j["seed"].get<unsigned>();
  r.wavesCleared = j["wavesCleared"].get<int>();
  r.wavesTotal = j["wavesTotal"].get<int>();
  r.seconds = j["gameSeconds"].get<double>();
  r.kills = j["kills"].get<int>();
  // Guarantees at least one wave and a cleared count within the total, which the per-wave shares
  // build on.
  if (r.wavesTotal < 1 || r.wavesCleared < 0 || r.wavesCleared > r.wavesTotal) return std::nullopt;
  // Older workers' lines have no wave times, stalls or cap flag: they read as none.
  if (j.contains("waveSeconds") && j["waveSeconds"].is_array()) {
    for (const auto& s : j["waveSeconds"]) {
      // A missing list is accepted, but a bad entry rejects the whole line, since dropping it
      // would assign later times to the wrong waves.
      if (!s.is_number()) return std::nullopt;
      r.waveSeconds.push_back(s.get<double>());
    }
  }
  // The line carries a count of stalls; one or more sets the flag.
  r.stalled = j.contains("stalls") && j["stalls"].is_number() && j["stalls"].get<int>() > 0;
  if (j.contains("lastStall") && j["lastStall"].is_string()) r.stallReport = j["lastStall"].get<std::string>();
  r.capped = j.contains("capped") && j["capped"].is_boolean() && j["capped"].get<bool>();
  return r;
}

}  // namespace app
