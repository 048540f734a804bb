/*
 * Gives content the names of the level start, game manager, pause, exit and save components, and
 * adds the reset hook for the flow classes with static state. Stage and AnalyticsGateway come from
 * the enemies and services folders but are registered here too.
 */
#include "app/registration/Registrations.h"
#include "enemies/Stage.h"
#include "flow/ExitGame.h"
#include "flow/ExitOnBack.h"
#include "flow/LevelInit.h"
#include "flow/MyGameManager.h"
#include "flow/PauseGame.h"
#include "flow/PauseOnFocusLoss.h"
#include "flow/SaveOnQuit.h"
#include "platform/Runtime.h"
#include "platform/resources/ComponentRegistry.h"
#include "services/AnalyticsGateway.h"

namespace app {

void RegisterFlowTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<game::LevelInit>("LevelInit");
  ComponentRegistry::Register<game::MyGameManager>("MyGameManager");
  ComponentRegistry::Register<game::PauseGame>("PauseGame");
  ComponentRegistry::Register<game::PauseOnFocusLoss>("PauseOnFocusLoss");
  ComponentRegistry::Register<game::ExitGame>("ExitGame");
  ComponentRegistry::Register<game::ExitOnBack>("ExitOnBack");
  ComponentRegistry::Register<game::SaveOnQuit>("SaveOnQuit");
  ComponentRegistry::Register<game::Stage>("Stage");
  ComponentRegistry::Register<game::AnalyticsGateway>("AnalyticsGateway");
  // Four of the registered classes are reset. Another class here that gains static state must be
  // added, or its values carry over from one run to the next.
  platform::Runtime::AddResetHook("flow", [] {
    game::PauseGame::ResetStatics();
    game::ExitGame::ResetStatics();
    game::LevelInit::ResetStatics();
    game::MyGameManager::ResetStatics();
  });
}

}  // namespace app
