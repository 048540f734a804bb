#pragma once
#include "platform/Component.h"
#include "platform/Event.h"

namespace game {

// Announces that the player leaves the fight, so the run can be credited.
class ExitGame : public platform::Component {
 public:
  using ExitGameEventHandler = platform::Event<>::Handler;
  static inline platform::Event<> OnExitScene;

  ExitGame();
  void ExitScene();
  static void ResetStatics() { OnExitScene.Reset(); }
};

}  // namespace game
