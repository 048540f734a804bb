#pragma once
#include "platform/resources/NamesUsed.h"

namespace game {

// The names this folder's code passes to content lookups (the fighter's own sounds). A name
// added to the code goes here too; a unit test compares both.
inline const platform::NamesUsed kCombatNamesUsed{
    "src/combat/CombatNamesUsed.h", {}, {}, {}, {}, {"FootStep"},
};

}  // namespace game
