/*
 * Listens for lost focus only while enabled and answers through the button on its own object; when
 * time is already stopped, or the button is missing or not interactable, it does nothing.
 */
#include "flow/PauseOnFocusLoss.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"

namespace game {

void PauseOnFocusLoss::OnEnable() {
  focusLost_ = platform::Application::onFocusLost.Subscribe([this] { OnFocusLost(); });
}

void PauseOnFocusLoss::OnDisable() { focusLost_ = {}; }

void PauseOnFocusLoss::OnFocusLost() {
  if (platform::Time::timeScale() <= 0.0f) return;  // already paused
  auto* button = GetComponent<platform::Button>();
  if (!button || !button->IsInteractable()) return;
  platform::Log::Info("window: focus lost, the fight is paused");
  button->Press();
}

}  // namespace game
