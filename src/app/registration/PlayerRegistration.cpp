#include "combat/MyPlayer.h"
#include "combat/PunchSequence.h"
#include "combat/SpecialMoves.h"
#include "combat/TrainingDummy.h"
#include "combat/UISpecialMoveButton.h"
#include "flow/PlayerSpawnPoint.h"
#include "platform/resources/ComponentRegistry.h"

namespace app {

void RegisterPlayerTypes();

// The fighter's root, its special moves and their button, the spawn point and the training
// dummy. None of them keeps class-wide state, so there is nothing to reset between runs.
void RegisterPlayerTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<game::MyPlayer>("MyPlayer");
  ComponentRegistry::Register<game::SpecialMoves>("SpecialMoves");
  ComponentRegistry::Register<game::PunchSequence>("PunchSequence");
  ComponentRegistry::Register<game::UISpecialMoveButton>("UISpecialMoveButton");
  ComponentRegistry::Register<game::PlayerSpawnPoint>("PlayerSpawnPoint");
  ComponentRegistry::Register<game::TrainingDummy>("TrainingDummy");
}

}  // namespace app
