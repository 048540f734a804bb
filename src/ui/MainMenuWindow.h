#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Event.h"
#include "platform/GameObject.h"
#include "ui/GameWindow.h"

namespace game {

class CharacterItemShopData;
class CharacterShopWindow;
class ItemRepository;

// The main menu: its four captions are translated each time it is shown. Which screen each
// button opens is bound in the authored menu. Beside them it shows what the next fight will be:
// the player's coins, the fighter who plays and the difficulty, which its own button changes.
class MainMenuWindow : public GameWindow {
 public:
  platform::Text* startGameText = nullptr;
  platform::Text* shopText = nullptr;
  platform::Text* characterText = nullptr;
  platform::Text* optionsText = nullptr;
  platform::Text* coinsText = nullptr;
  platform::Text* fighterText = nullptr;
  platform::Text* difficultyText = nullptr;
  std::shared_ptr<ItemRepository> itemRepository;

  MainMenuWindow();
  void Deserialize(platform::FieldReader& fields) override;
  void Init(std::shared_ptr<ItemRepository> repository);
  void OnEnable() override;
  void OnDisable() override;
  // The character shop changes the fighter while the menu stays up beneath it.
  void Update() override;

  // Bound to the difficulty button: Easy, Normal, Hard and round again, kept at once.
  void NextDifficulty();
  void ShowCoins(std::int32_t coins);

 private:
  void ShowStoredCoins();
  void ShowDifficulty();
  void ShowFighter();

  platform::Subscription inventorySaved_;
  platform::WeakRef<CharacterShopWindow> characterShop_;
};

}  // namespace game
