#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// What a fighting unit is doing right now. Nearly every fight rule is a list of these.
enum class UNITSTATE : int32_t {
  IDLE = 0,
  WALK = 1,
  RUN = 2,
  JUMPING = 3,
  LAND = 4,
  JUMPKICK = 5,
  PUNCH = 6,
  KICK = 7,
  ATTACK = 8,
  DEFEND = 9,
  HIT = 10,
  DEATH = 11,
  THROW = 12,
  PICKUPITEM = 13,
  KNOCKDOWN = 14,
  KNOCKDOWNGROUNDED = 15,
  GROUNDPUNCH = 16,
  GROUNDKICK = 17,
  GROUNDHIT = 18,
  STANDUP = 19,
  USEWEAPON = 20,
  CROUCH = 21,
};

inline constexpr int kUnitStateCount = 22;

// The enumerator's own spelling ("JUMPKICK"), for logs and content.
std::string_view UnitStateName(UNITSTATE state);
std::optional<UNITSTATE> UnitStateFromName(std::string_view name);

}  // namespace game
