/*
 * Keeps the main menu's captions, coins, fighter and difficulty in step with the game. OnEnable
 * writes them all and subscribes to inventory saves, OnDisable ends that subscription, and in
 * between coins arrive by event while the fighter is polled in Update. Texts are looked up afresh
 * when they are written, so enabling the window again is enough to change its language.
 */
#include "ui/MainMenuWindow.h"

#include "platform/Scene.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"
#include "platform/ui/Text.h"
#include "progress/CharacterItemShopData.h"
#include "progress/GlobalGameSettings.h"
#include "progress/InventoryConstants.h"
#include "progress/ItemRepository.h"
#include "progress/PlayerPreferences.h"
#include "ui/CharacterShopWindow.h"
#include "ui/LanguajeManager.h"
#include "ui/TextFormat.h"

namespace game {

MainMenuWindow::MainMenuWindow() {
  Expose("NextDifficulty", [this] { NextDifficulty(); });
}

void MainMenuWindow::Deserialize(platform::FieldReader& fields) {
  GameWindow::Deserialize(fields);
  fields.ReadComponent("startGameText", startGameText);
  fields.ReadComponent("shopText", shopText);
  fields.ReadComponent("characterText", characterText);
  fields.ReadComponent("optionsText", optionsText);
  fields.ReadComponent("coinsText", coinsText);
  fields.ReadComponent("fighterText", fighterText);
  fields.ReadComponent("difficultyText", difficultyText);
}

void MainMenuWindow::Init(std::shared_ptr<ItemRepository> repository) {
  itemRepository = std::move(repository);
  // Init and OnEnable may come in either order: a menu already on screen shows its coins here,
  // otherwise OnEnable does it.
  if (isActiveAndEnabled()) ShowStoredCoins();
}

void MainMenuWindow::OnEnable() {
  SetTextField(startGameText, LanguajeManager::Text("main.start"));
  SetTextField(shopText, LanguajeManager::Text("main.shop"));
  SetTextField(characterText, LanguajeManager::Text("main.characters"));
  SetTextField(optionsText, LanguajeManager::Text("main.options"));
  inventorySaved_ = ItemRepository::OnInventorySaved.Subscribe(
      [this](const Inventory& inventory) { ShowCoins(inventory.GetItemCount(InventoryConstants::ItemPlayerPoints)); });
  // Searched again on enabling only while the weak reference is empty.
  if (!characterShop_) characterShop_ = scene().FindObjectOfType<CharacterShopWindow>(true);
  ShowStoredCoins();
  ShowDifficulty();
  ShowFighter();
}

// Without the subscription a hidden menu misses saves, which is why OnEnable reads the stored
// coins afresh.
void MainMenuWindow::OnDisable() { inventorySaved_.Reset(); }

void MainMenuWindow::Update() { ShowFighter(); }

void MainMenuWindow::ShowStoredCoins() {
  if (itemRepository) ShowCoins(itemRepository->Load().GetItemCount(InventoryConstants::ItemPlayerPoints));
}

void MainMenuWindow::ShowCoins(std::int32_t coins) {
  // One coin uses the text "main.coins.one", 0 or 250 coins use "main.coins"; the number then goes
  // into that pattern.
  SetTextField(coinsText, TextFormat::Format(LanguajeManager::CountedText("main.coins", coins), coins));
}

void MainMenuWindow::NextDifficulty() {
  PlayerPreferences& settings = PlayerPreferences::Current();
  switch (settings.difficulty) {
    case Difficulty::Easy: settings.difficulty = Difficulty::Normal; break;
    case Difficulty::Normal: settings.difficulty = Difficulty::Hard; break;
    case Difficulty::Hard: settings.difficulty = Difficulty::Easy; break;
  }
  PlayerPreferences::Save();  // a failed write is logged there; the choice holds for this run
  ShowDifficulty();
}

void MainMenuWindow::ShowDifficulty() {
  // The level is translated on its own first and then placed in the "main.difficulty" pattern.
  const std::string level =
      LanguajeManager::Text(std::string("main.difficulty.") + DifficultyName(PlayerPreferences::Current().difficulty));
  SetTextField(difficultyText, TextFormat::Format(LanguajeManager::Text("main.difficulty"), level));
}

void MainMenuWindow::ShowFighter() {
  if (!fighterText) return;
  const CharacterShopWindow* shop = characterShop_.get();
  const CharacterItemShopData* fighter = shop ? shop->NextFighter() : nullptr;
  // CharacterText falls back to "text" for a missing name, so an empty name here means there is no
  // fighter, and the line is cleared.
  const std::string name = fighter ? LanguajeManager::CharacterText(fighter->itemName) : "";
  fighterText->text = name.empty() ? "" : TextFormat::Format(LanguajeManager::Text("main.fighter"), name);
}

}  // namespace game
