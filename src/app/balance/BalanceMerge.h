#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/balance/BalanceSummary.h"
#include "app/balance/FightResult.h"

namespace app {

// Puts the parts of a sharded balance run (--shard I/K) back together: reads what the K parts
// printed, from any number of files in any order, checks that they are the parts of one run
// and that every seed of it is there exactly once, and gives the summary one run of all the
// fights would have printed.
class BalanceMerge {
 public:
  // Nothing (and |error| set, naming the file and line) when the files cannot be read or do not
  // make one whole run.
  static std::optional<BalanceSummary> FromFiles(const std::vector<std::string>& files, std::string& error);

 private:
  struct Run {
    int fights = 0;
    unsigned firstSeed = 0;
    int parts = 0;
    std::string difficulty;
    std::string botSkill;
    std::vector<int> partsSeen;
    std::map<unsigned, FightResult> bySeed;
  };
  static bool ReadLine(const std::string& line, Run& run, std::string& error);
  static bool ReadHeader(const std::string& line, Run& run, std::string& error);
  static bool Complete(const Run& run, std::string& error);
};

}  // namespace app
