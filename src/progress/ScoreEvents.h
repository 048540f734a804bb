#pragma once
#include "platform/Event.h"

namespace game {

// What a listener of the score hears: the run's new total.
using ScoreEventHandler = platform::Event<int>::Handler;

// The run's score channel. The game manager raises it (as MyGameManager::OnScoreChanged); it
// lives beside the score so the HUD can listen without including the game flow.
struct ScoreEvents {
  static inline platform::Event<int> OnScoreChanged;
};

}  // namespace game
