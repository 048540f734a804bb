#pragma once
#include "platform/Component.h"
#include "platform/Event.h"

namespace game {

// Freezes and resumes game time; bound to the pause and resume controls.
class PauseGame : public platform::Component {
 public:
  using PauseEventHandler = platform::Event<>::Handler;
  static inline platform::Event<> OnGamePaused;
  static inline platform::Event<> OnGameResumed;

  PauseGame();
  void Pause();
  void Resume();
  static void ResetStatics();
};

}  // namespace game
