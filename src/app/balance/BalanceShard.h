#pragma once
#include <optional>
#include <string>

namespace app {

// One of K disjoint parts of a balance run of N fights (--shard I/K), so the fights can be spread
// over machines and merged back (--balance-merge). Part I of K plays a contiguous block of the
// run's seeds; the K blocks cover them all, once each.
struct BalanceShard {
  int index = 1;  // 1..count
  int count = 1;

  // "I/K" with 1 <= I <= K; nothing (and |error| set) otherwise.
  static std::optional<BalanceShard> Parse(const std::string& text, std::string& error);
  std::string Name() const;  // "I/K"

  // The seeds of this part of a run of `fights` fights from `firstSeed`: [begin, end).
  unsigned BeginSeed(unsigned firstSeed, int fights) const;
  unsigned EndSeed(unsigned firstSeed, int fights) const;

  // The line a shard prints before its fights' summary lines: which run and which part it is.
  static std::string HeaderLine(const BalanceShard& shard, int fights, unsigned firstSeed,
                                const std::string& difficulty, const std::string& botSkill);
};

}  // namespace app
