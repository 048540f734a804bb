#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace app {

// How well the autoplay bot plays, for measuring the game against players of different skill.
// The handicaps are fixed (see AutoplayBot), so a measurement means the same thing every time.
enum class BotSkill { Novice, Regular, Expert };

// "novice" / "regular" / "expert", as on the command line and in balance summaries.
const char* BotSkillName(BotSkill skill);
std::optional<BotSkill> BotSkillFromName(std::string_view name);
// "novice, regular, expert", for messages that list what is allowed.
std::string BotSkillNames();

}  // namespace app
