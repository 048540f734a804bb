#include "app/BotSkill.h"

#include <array>
#include <utility>

namespace app {
namespace {

constexpr std::array<std::pair<BotSkill, const char*>, 3> kNames{{
    {BotSkill::Novice, "novice"}, {BotSkill::Regular, "regular"}, {BotSkill::Expert, "expert"}}};

}  // namespace

const char* BotSkillName(BotSkill skill) {
  for (const auto& [value, name] : kNames) {
    if (value == skill) return name;
  }
  return "expert";
}

std::optional<BotSkill> BotSkillFromName(std::string_view name) {
  for (const auto& [value, text] : kNames) {
    if (name == text) return value;
  }
  return std::nullopt;
}

std::string BotSkillNames() {
  std::string names;
  for (const auto& [value, name] : kNames) {
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}

}  // namespace app
