/*
 * Turns a call to ExitScene, direct or by its exposed name, into the shared exit event.
 */
#include "flow/ExitGame.h"

namespace game {

ExitGame::ExitGame() {
  Expose("ExitScene", [this] { ExitScene(); });
}

void ExitGame::ExitScene() { OnExitScene.Raise(); }

}  // namespace game
