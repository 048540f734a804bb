#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace app {

// How well the autoplay bot plays, for measuring the game against players of different skill.
// The handicaps are fixed (here and in AutoplayBot), so a measurement means the same thing every
// time: tune the game, never the bots.
enum class BotSkill { Novice, Regular, Expert };

// How fast and how often a player of a skill answers what the screen shows.
//
// Each reaction (to a wind-up in its lane, to an enemy stepping into reach, to the health bar
// running low, to a full energy slot) waits a delay drawn anew for that one event: log-normal,
// its median `medianReaction`, the standard deviation of its natural log kReactionSpread, and
// never under `fastestReaction` (which sits near the 5th percentile of each skill).
//
//   skill    median   floor   blocks
//   expert   0.22 s   0.15 s  80 % of the wind-ups it sees in its lane
//   regular  0.30 s   0.20 s  50 %
//   novice   0.45 s   0.30 s  never
struct BotReflexes {
  float medianReaction = 0.0f;   // seconds
  float fastestReaction = 0.0f;  // seconds
  int blockPercent = 0;          // of the wind-ups it reacts to, decided once per wind-up
};

inline constexpr float kReactionSpread = 0.25f;

BotReflexes ReflexesOf(BotSkill skill);
// One reaction's delay in seconds, from the game's random stream so that a seed replays the same.
float DrawReaction(const BotReflexes& reflexes);

// "novice" / "regular" / "expert", as on the command line and in balance summaries.
const char* BotSkillName(BotSkill skill);
std::optional<BotSkill> BotSkillFromName(std::string_view name);
// "novice, regular, expert", for messages that list what is allowed.
std::string BotSkillNames();

}  // namespace app
