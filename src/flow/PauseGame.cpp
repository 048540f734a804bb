/*
 * Sets the time scale before raising the event, so subscribers already see 0 on a pause and 1 on a
 * resume.
 */
#include "flow/PauseGame.h"

#include "platform/Time.h"

namespace game {

PauseGame::PauseGame() {
  Expose("Pause", [this] { Pause(); });
  Expose("Resume", [this] { Resume(); });
}

void PauseGame::Pause() {
  platform::Time::SetTimeScale(0.0f);
  OnGamePaused.Raise();
}

void PauseGame::Resume() {
  platform::Time::SetTimeScale(1.0f);
  OnGameResumed.Raise();
}

void PauseGame::ResetStatics() {
  OnGamePaused.Reset();
  OnGameResumed.Reset();
}

}  // namespace game
