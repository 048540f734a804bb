#include "app/registration/Registrations.h"
#include "enemies/DifficultyTuning.h"
#include "enemies/EnemyWaveData.h"
#include "enemies/StageData.h"
#include "enemies/StreetList.h"
#include "platform/resources/AssetRegistry.h"

namespace app {

// The wave tables, stage descriptions and difficulty levels read from content.
void RegisterWaveDataTypes() {
  platform::AssetRegistry::Register<game::EnemyWaveData>("EnemyWaveData");
  platform::AssetRegistry::Register<game::StageData>("StageData");
  platform::AssetRegistry::Register<game::StreetList>("StreetList");
  platform::AssetRegistry::Register<game::DifficultyTuning>("DifficultyTuning");
}

}  // namespace app
