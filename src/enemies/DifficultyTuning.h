#pragma once
#include <memory>
#include <string>

#include "platform/resources/Asset.h"
#include "platform/resources/Prefab.h"
#include "progress/Difficulty.h"

namespace game {

// What a difficulty level changes in a fight, authored per level ("Difficulty/Easy" ...).
// Only tuning: the waves' sizes, enemy health and scores keep their formulas on every level.
class DifficultyTuning : public platform::Asset {
 public:
  int attackers = 0;                                   // enemies active at once; 0 keeps the wave data's count
  float attackIntervalScale = 1.0f;                    // times each enemy's authored pause between attacks
  float damageScale = 1.0f;                            // times the damage of each enemy attack (at least 1 a hit)
  int startingHealthItems = 0;                         // health items lent to the fighter for this fight only
  float healthDropChance = 0.0f;                       // chance that a defeated enemy leaves a health pickup
  std::shared_ptr<const platform::Prefab> healthDrop;  // the pickup's blueprint

  void Deserialize(platform::FieldReader& fields) override;

  int ScaleDamage(int damage) const;
  // "Difficulty/Easy" for Difficulty::Easy.
  static std::string ResourcePath(Difficulty difficulty);
  // The tuning of the player's chosen level; none when its file is missing (then the
  // authored values of the fight stand as they are).
  static std::shared_ptr<const DifficultyTuning> ForChosenLevel();
};

}  // namespace game
