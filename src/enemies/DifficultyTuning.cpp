/*
 * Reads a difficulty level's tuning and scales enemy damage by it. ForChosenLevel picks the asset
 * from the player's current preference, through ResourcePath. It returns null when none loads, so
 * callers must check the result.
 */
#include "enemies/DifficultyTuning.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/Log.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Resources.h"
#include "progress/PlayerPreferences.h"

namespace game {

void DifficultyTuning::Deserialize(platform::FieldReader& fields) {
  using platform::Range;
  fields.Read("attackers", attackers, Range::NotNegative());  // 0 keeps the wave data's count
  fields.Read("attackIntervalScale", attackIntervalScale, Range::Positive());
  fields.Read("damageScale", damageScale, Range::Positive());
  fields.Read("startingHealthItems", startingHealthItems, Range::NotNegative());
  fields.Read("healthDropChance", healthDropChance, Range::Between(0.0, 1.0));
  // Tests the chance just read, so it must follow that read.
  if (healthDropChance > 0.0f && !fields.Has("healthDrop"))
    fields.Fail("healthDrop", "a drop chance needs a pickup to drop");
  fields.ReadPrefab("healthDrop", healthDrop);
}

int DifficultyTuning::ScaleDamage(int damage) const {
  // Harmless blows stay harmless: the floor of 1 below must not reach them.
  if (damage <= 0) return damage;
  // At scale 0.5, 5 becomes 2.5 and rounds to 3; at 0.25, 1 rounds to 0 and is lifted to 1.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(damage) * damageScale)));
}

std::string DifficultyTuning::ResourcePath(Difficulty difficulty) {
  std::string name = DifficultyName(difficulty);
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return "Difficulty/" + name;
}

std::shared_ptr<const DifficultyTuning> DifficultyTuning::ForChosenLevel() {
  const std::string path = ResourcePath(PlayerPreferences::Current().difficulty);
  auto tuning = platform::Resources::Load<DifficultyTuning>(path);
  if (!tuning) platform::Log::Warning("DifficultyTuning: no " + path + "; the fight keeps its authored tuning");
  return tuning;
}

}  // namespace game
