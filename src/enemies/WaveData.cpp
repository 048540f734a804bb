#include "enemies/WaveData.h"

#include "platform/Log.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Resources.h"

namespace game {
namespace {

// Blueprints by resource path. A missing one is left out with a warning, so a wave never hands
// an empty blueprint to its pool.
void ReadBlueprints(platform::FieldReader& fields, const std::string& key, EnemyBlueprints& out) {
  if (!fields.Has(key)) return;
  std::vector<std::string> paths;
  fields.Read(key, paths);
  out.clear();
  for (size_t i = 0; i < paths.size(); ++i) {
    auto prefab = platform::Resources::LoadPrefab(paths[i]);
    if (!prefab) {
      platform::Log::Warning("content: " + fields.file() + ": at " + fields.pointer() + "/" + key + "/" +
                             std::to_string(i) + ": no blueprint at \"" + paths[i] + "\"; left out of the wave");
      continue;
    }
    out.push_back(std::move(prefab));
  }
}

}  // namespace

void WaveData::Deserialize(platform::FieldReader& fields) {
  fields.Read("enemyCount", enemyCount);
  ReadBlueprints(fields, "enemyPrefabs", enemyPrefabs);
  ReadBlueprints(fields, "bossPrefab", bossPrefab);
  fields.Read("enemyNames", enemyNames);
  fields.Read("currentNameIndex", currentNameIndex);
}

std::string WaveData::GetEnemyName() {
  if (enemyNames.empty()) return {};
  // Widened so an authored index at the top of the int range cannot overflow.
  long long next = static_cast<long long>(currentNameIndex) + 1;
  if (next >= static_cast<long long>(enemyNames.size())) next = 0;
  currentNameIndex = static_cast<int>(next);
  // A negative authored index has no name yet: empty until the turn reaches the list.
  if (next < 0) return {};
  return enemyNames[static_cast<size_t>(next)];
}

}  // namespace game
