#include "app/registration/Registrations.h"
#include "enemies/EnemyWaveData.h"
#include "enemies/StageData.h"
#include "platform/resources/AssetRegistry.h"

namespace app {


// The wave tables and stage descriptions read from content.
void RegisterWaveDataTypes() {
  platform::AssetRegistry::Register<game::EnemyWaveData>("EnemyWaveData");
  platform::AssetRegistry::Register<game::StageData>("StageData");
}

}  // namespace app
