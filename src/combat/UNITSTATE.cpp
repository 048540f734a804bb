/*
 * Converts unit states to their spellings and back through one table indexed by the enumerator's
 * value.
 */
#include "combat/UNITSTATE.h"

#include <array>

namespace game {
namespace {

// The order must follow the enumerators: JUMPKICK has value 5, so it sits at index 5.
constexpr std::array<std::string_view, kUnitStateCount> kNames = {
    "IDLE",        "WALK",       "RUN",       "JUMPING", "LAND",      "JUMPKICK",   "PUNCH",     "KICK",
    "ATTACK",      "DEFEND",     "HIT",       "DEATH",   "THROW",     "PICKUPITEM", "KNOCKDOWN", "KNOCKDOWNGROUNDED",
    "GROUNDPUNCH", "GROUNDKICK", "GROUNDHIT", "STANDUP", "USEWEAPON", "CROUCH"};

}  // namespace

std::string_view UnitStateName(UNITSTATE state) {
  const auto index = static_cast<int32_t>(state);
  return index >= 0 && index < kUnitStateCount ? kNames[static_cast<size_t>(index)] : std::string_view("?");
}

std::optional<UNITSTATE> UnitStateFromName(std::string_view name) {
  for (int i = 0; i < kUnitStateCount; ++i) {
    if (kNames[static_cast<size_t>(i)] == name) return static_cast<UNITSTATE>(i);
  }
  // The match is exact and case-sensitive, so "jumpkick" ends here, as does "?".
  return std::nullopt;
}

}  // namespace game
