/*
 * Switches a window's root object on or off and reports the change to the event system; a window
 * without a root ignores both calls.
 */
#include "ui/GameWindow.h"

#include "platform/resources/FieldReader.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace game {

GameWindow::GameWindow() {
  Expose("ShowWindow", [this] { ShowWindow(); });
  Expose("HideWindow", [this] { HideWindow(); });
}

void GameWindow::Deserialize(platform::FieldReader& fields) { fields.ReadReference("window", window); }

void GameWindow::ShowWindow() {
  if (!window) return;
  window->SetActive(true);
  // Reported after the root is active; HideWindow likewise changes the state first.
  platform::EventSystem::Opened(*window);
}

void GameWindow::HideWindow() {
  if (!window) return;
  window->SetActive(false);
  platform::EventSystem::Closed(*window);
}

void GameWindow::SetTextField(platform::Text* label, const std::string& textMessage) {
  if (label) label->text = textMessage;
}

}  // namespace game
