/*
 * Turns an "I/K" argument into one part of a balance run and works out which seeds that part
 * plays. Parse lets through only a valid index and count, and the seed arithmetic relies on this.
 * HeaderLine records the run's settings beside the part's name.
 */
#include "app/balance/BalanceShard.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace app {
namespace {

// from_chars takes no leading space or plus sign, and the end check refuses trailing characters,
// so "2x" fails.
bool ParseCount(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

std::optional<BalanceShard> BalanceShard::Parse(const std::string& text, std::string& error) {
  const std::size_t slash = text.find('/');
  BalanceShard s;
  if (slash == std::string::npos || !ParseCount(text.substr(0, slash), s.index) ||
      !ParseCount(text.substr(slash + 1), s.count) || s.count < 1 || s.count > 100'000 || s.index < 1 ||
      s.index > s.count) {
    error = "--shard takes I/K, part I of K parts with 1 <= I <= K (such as 2/4), not '" + text + "'";
    return std::nullopt;
  }
  return s;
}

std::string BalanceShard::Name() const { return std::to_string(index) + "/" + std::to_string(count); }

// Multiplying before dividing spreads the remainder: 10 fights in 4 parts start at offsets 0, 2, 5
// and 7. The product is taken in long long because fights times index can overflow an int.
unsigned BalanceShard::BeginSeed(unsigned firstSeed, int fights) const {
  return firstSeed + static_cast<unsigned>(static_cast<long long>(fights) * (index - 1) / count);
}

unsigned BalanceShard::EndSeed(unsigned firstSeed, int fights) const {
  return firstSeed + static_cast<unsigned>(static_cast<long long>(fights) * index / count);
}

std::string BalanceShard::HeaderLine(const BalanceShard& shard, int fights, unsigned firstSeed,
                                     const std::string& difficulty, const std::string& botSkill) {
  nlohmann::ordered_json j;
  j["balanceShard"] = shard.Name();
  j["fights"] = fights;
  j["firstSeed"] = firstSeed;
  j["difficulty"] = difficulty;
  j["botSkill"] = botSkill;
  return j.dump();
}

}  // namespace app
