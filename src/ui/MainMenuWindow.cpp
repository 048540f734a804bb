#include "ui/MainMenuWindow.h"

#include "platform/resources/FieldReader.h"
#include "platform/ui/Text.h"
#include "ui/LanguajeManager.h"

namespace game {

void MainMenuWindow::Deserialize(platform::FieldReader& fields) {
  GameWindow::Deserialize(fields);
  fields.ReadComponent("startGameText", startGameText);
  fields.ReadComponent("shopText", shopText);
  fields.ReadComponent("characterText", characterText);
  fields.ReadComponent("optionsText", optionsText);
}

void MainMenuWindow::OnEnable() {
  SetTextField(startGameText, LanguajeManager::Text("main.start"));
  SetTextField(shopText, LanguajeManager::Text("main.shop"));
  SetTextField(characterText, LanguajeManager::Text("main.characters"));
  SetTextField(optionsText, LanguajeManager::Text("main.options"));
}

}  // namespace game
