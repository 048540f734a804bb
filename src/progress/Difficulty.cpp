/*
 * Maps the difficulties to names and back through one table, so parsing, printing and the list for
 * messages cannot drift apart.
 */
#include "progress/Difficulty.h"

#include "platform/NameTable.h"

namespace game {
namespace {

constexpr platform::NameTable<Difficulty, 3> kNames{
    {{{Difficulty::Easy, "easy"}, {Difficulty::Normal, "normal"}, {Difficulty::Hard, "hard"}}}};

}  // namespace

const char* DifficultyName(Difficulty difficulty) { return kNames.Name(difficulty, "normal"); }
std::optional<Difficulty> DifficultyFromName(std::string_view name) { return kNames.Find(name); }
std::string DifficultyNames() { return kNames.List(); }

}  // namespace game
