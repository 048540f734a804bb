#include "progress/Difficulty.h"

#include <array>
#include <utility>

namespace game {
namespace {

constexpr std::array<std::pair<Difficulty, const char*>, 3> kNames{{
    {Difficulty::Easy, "easy"}, {Difficulty::Normal, "normal"}, {Difficulty::Hard, "hard"}}};

}  // namespace

const char* DifficultyName(Difficulty difficulty) {
  for (const auto& [value, name] : kNames) {
    if (value == difficulty) return name;
  }
  return "normal";
}

std::optional<Difficulty> DifficultyFromName(std::string_view name) {
  for (const auto& [value, text] : kNames) {
    if (name == text) return value;
  }
  return std::nullopt;
}

std::string DifficultyNames() {
  std::string names;
  for (const auto& [value, name] : kNames) {
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}

}  // namespace game
