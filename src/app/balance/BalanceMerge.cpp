/*
 * Rebuilds one balance run from the printed output of its shards. FromFiles feeds the lines of all
 * files into a single Run: the first header fixes what the run is, later headers must agree with
 * it, and fights are filed by seed. Complete then looks for holes before the summary is made. Any
 * failure stops the merge with a message, so a partial run yields no summary.
 */
#include "app/balance/BalanceMerge.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/balance/BalanceShard.h"

namespace app {

bool BalanceMerge::ReadHeader(const std::string& line, Run& run, std::string& error) {
  auto j = nlohmann::json::parse(line, nullptr, false);  // not const: a missing key reads as null
  std::string parse;
  const auto shard =
      BalanceShard::Parse(j["balanceShard"].is_string() ? j["balanceShard"].get<std::string>() : "", parse);
  // Types are checked before the get calls below, which would throw on a value of another type.
  if (!shard || !j["fights"].is_number_integer() || !j["firstSeed"].is_number_unsigned() ||
      !j["difficulty"].is_string() || !j["botSkill"].is_string()) {
    error = "a shard header without its part, fights, first seed, difficulty or bot skill";
    return false;
  }
  const int fights = j["fights"].get<int>();
  const unsigned first = j["firstSeed"].get<unsigned>();
  // parts stays 0 until a header has been accepted, so this is the first one, and it sets what the
  // others are compared with.
  if (run.parts == 0) {
    run.fights = fights;
    run.firstSeed = first;
    run.parts = shard->count;
    run.difficulty = j["difficulty"].get<std::string>();
    run.botSkill = j["botSkill"].get<std::string>();
  } else if (fights != run.fights || first != run.firstSeed || shard->count != run.parts ||
             j["difficulty"] != run.difficulty || j["botSkill"] != run.botSkill) {
    error = "part " + shard->Name() + " belongs to another run (" + std::to_string(fights) + " fights from seed " +
            std::to_string(first) + ", " + j["difficulty"].get<std::string>() + " + " +
            j["botSkill"].get<std::string>() + ") than the first part read (" + std::to_string(run.fights) +
            " fights from seed " + std::to_string(run.firstSeed) + " in " + std::to_string(run.parts) + " parts, " +
            run.difficulty + " + " + run.botSkill + ")";
    return false;
  }
  if (std::find(run.partsSeen.begin(), run.partsSeen.end(), shard->index) != run.partsSeen.end()) {
    error = "part " + shard->Name() + " is there twice";
    return false;
  }
  run.partsSeen.push_back(shard->index);
  return true;
}

// Sorts a line by content: an object with a "balanceShard" key is a header, the rest must be a
// fight's summary. Text that is not JSON parses to a discarded value, which is no object, and so
// goes on to the second test.
bool BalanceMerge::ReadLine(const std::string& line, Run& run, std::string& error) {
  const auto j = nlohmann::json::parse(line, nullptr, false);
  if (j.is_object() && j.contains("balanceShard")) return ReadHeader(line, run, error);
  const auto fight = FightResult::FromSummary(line);
  if (!fight) {
    error = "neither a shard header nor a fight's summary";
    return false;
  }
  if (run.parts == 0) {
    error = "a fight's summary before any shard header";
    return false;
  }
  // A summary that lacks these keys falls back to the run's own values and passes.
  if (j.value("difficulty", run.difficulty) != run.difficulty || j.value("botSkill", run.botSkill) != run.botSkill) {
    error = "a fight played at another difficulty or bot skill than its run (" + run.difficulty + " + " + run.botSkill +
            ")";
    return false;
  }
  // With first seed 100 and 50 fights, seeds 100 to 149 pass, and 150 fails as 150 - 100 is not
  // below 50. The first test keeps the unsigned subtraction from wrapping, and subtracting avoids
  // a sum that could overflow.
  if (fight->seed < run.firstSeed || fight->seed - run.firstSeed >= static_cast<unsigned>(run.fights)) {
    error = "seed " + std::to_string(fight->seed) + " is not one of the run's";
    return false;
  }
  if (!run.bySeed.emplace(fight->seed, *fight).second) {
    error = "seed " + std::to_string(fight->seed) + " is there twice";
    return false;
  }
  return true;
}

// Missing parts are named first, as that says more than missing seeds: with parts 1 and 3 of 3
// read, the message names 2/3.
bool BalanceMerge::Complete(const Run& run, std::string& error) {
  if (run.parts == 0) {
    error = "no shard header in the files: they are not the output of --balance N --shard I/K";
    return false;
  }
  std::string missing;
  for (int part = 1; part <= run.parts; ++part) {
    if (std::find(run.partsSeen.begin(), run.partsSeen.end(), part) == run.partsSeen.end()) {
      missing += (missing.empty() ? "" : ", ") + std::to_string(part) + "/" + std::to_string(run.parts);
    }
  }
  if (!missing.empty()) {
    error = "part " + missing + " of the run is missing";
    return false;
  }
  // Comparing sizes is enough, because ReadLine let in only seeds of this run, each once. It
  // catches a part whose output was cut short. The search below ends at the first gap, which must
  // exist when fights are missing.
  if (static_cast<int>(run.bySeed.size()) != run.fights) {
    unsigned seed = run.firstSeed;
    while (run.bySeed.count(seed)) ++seed;
    error = std::to_string(run.fights - static_cast<int>(run.bySeed.size())) + " of the run's " +
            std::to_string(run.fights) + " fights are missing (the first: seed " + std::to_string(seed) + ")";
    return false;
  }
  return true;
}

std::optional<BalanceSummary> BalanceMerge::FromFiles(const std::vector<std::string>& files, std::string& error) {
  Run run;
  for (const auto& file : files) {
    std::ifstream in(file);
    if (!in) {
      error = "cannot read the shard output '" + file + "'";
      return std::nullopt;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      // Blank lines are skipped but still counted, so the number in an error matches the file.
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      std::string why;
      if (!ReadLine(line, run, why)) {
        error = file + ": line " + std::to_string(number) + ": " + why;
        return std::nullopt;
      }
    }
  }
  if (!Complete(run, error)) return std::nullopt;
  std::vector<FightResult> fights;
  // The map iterates by rising seed, so the order of files and of lines within them does not
  // affect the summary.
  for (const auto& [seed, fight] : run.bySeed) fights.push_back(fight);
  return BalanceSummary::FromFights(fights, run.difficulty, run.botSkill);
}

}  // namespace app
