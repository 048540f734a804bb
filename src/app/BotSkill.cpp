/*
 * One table of skill names serves printing, parsing and listing, so a new skill needs its row
 * there and a larger table size.
 */
#include "app/BotSkill.h"

#include "platform/NameTable.h"

namespace app {
namespace {

constexpr platform::NameTable<BotSkill, 3> kNames{{{
    {BotSkill::Novice, "novice"}, {BotSkill::Regular, "regular"}, {BotSkill::Expert, "expert"}}}};

}  // namespace

const char* BotSkillName(BotSkill skill) { return kNames.Name(skill, "expert"); }
std::optional<BotSkill> BotSkillFromName(std::string_view name) { return kNames.Find(name); }
std::string BotSkillNames() { return kNames.List(); }

}  // namespace app
