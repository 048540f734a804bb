/*
 * Makes the enemy, pool and wave-system classes available to content by name, sets up
 * EnemyManager's roster answer and hooks the subsystem's class-wide state into the runtime's
 * reset. The wave tables and stage data are registered separately, by RegisterWaveDataTypes.
 */
#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyScore.h"
#include "enemies/IPooleable.h"
#include "enemies/IStoppableEnemy.h"
#include "enemies/MyEnemyWaveSystem.h"
#include "enemies/PlayerStreets.h"
#include "enemies/SimplePoolScript.h"
#include "platform/Runtime.h"
#include "platform/resources/ComponentRegistry.h"

namespace app {

void RegisterEnemiesTypes();

// The enemies, their pools and the wave system.
void RegisterEnemiesTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<game::MyEnemyWaveSystem>("MyEnemyWaveSystem");
  ComponentRegistry::Register<game::SimplePoolScript>("SimplePoolScript");
  ComponentRegistry::Register<game::IPooleable>("IPooleable");
  ComponentRegistry::Register<game::Enemy>("Enemy");
  ComponentRegistry::Register<game::Boss>("Boss");
  ComponentRegistry::Register<game::EnemyScore>("EnemyScore");
  ComponentRegistry::Register<game::EnemyAI>("EnemyAI");
  ComponentRegistry::Register<game::IStoppableEnemy>("IStoppableEnemy");

  // This runs at registration; the reset hook below does not repeat it.
  game::EnemyManager::AnswerEnemyRoster();
  // Class-wide enemy state starts clean in every run and every test.
  platform::Runtime::AddResetHook("enemies", [] {
    // EnemyActions, EnemyManager and PlayerStreets have no component name above, yet their static
    // state outlives a scene and has to be cleared here.
    game::EnemyActions::ResetStatics();
    game::EnemyManager::ResetStatics();
    game::PlayerStreets::ResetStatics();
  });
}

}  // namespace app
