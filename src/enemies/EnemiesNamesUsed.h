#pragma once
#include "platform/resources/NamesUsed.h"

namespace game {

// The names this folder's code passes to content lookups (EnemyActions' and EnemyAI's sounds).
// A name added to the code goes here too; a unit test compares both.
inline const platform::NamesUsed kEnemiesNamesUsed{
    "src/enemies/EnemiesNamesUsed.h", {}, {}, {}, {}, {"DefendHit", "Drop", "EnemyDeath", "EnemyGroundPunchHit"},
};

}  // namespace game
