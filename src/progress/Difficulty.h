#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

// How hard a fight is. Changes authored tuning only (how many enemies attack at once,
// their pace and damage, starting items, drops), never the waves' formulas.
enum class Difficulty { Easy, Normal, Hard };

// "easy" / "normal" / "hard" (as on the command line and in the settings file).
const char* DifficultyName(Difficulty difficulty);
std::optional<Difficulty> DifficultyFromName(std::string_view name);
// "easy, normal, hard", for messages that list what is allowed.
std::string DifficultyNames();

}  // namespace game
