#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "TestRuntime.h"
#include "app/bot/AutoplayBot.h"
#include "app/registration/ComponentRegistration.h"
#include "combat/HealthSystem.h"
#include "combat/InputManager.h"
#include "combat/MyPlayer.h"
#include "combat/PlayerCombat.h"
#include "enemies/DifficultyTuning.h"
#include "flow/MyGameManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/input/Input.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/services/AdsClient.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/ScriptedAdsClient.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/RecyclingScrollListCellView.h"
#include "platform/ui/Text.h"
#include "progress/EncriptedStowboxItemRepository.h"
#include "progress/GlobalGameSettings.h"
#include "progress/Inventory.h"
#include "progress/InventoryConstants.h"
#include "progress/PlayerInventory.h"
#include "progress/PlayerPreferences.h"
#include "services/RewardedAdsButton.h"
#include "ui/CharacterShopWindow.h"
#include "ui/ItemShopWindow.h"
#include "ui/UIPlayerItemButton.h"

namespace {

using platform::KeyCode;
constexpr float kFrame = 1.0f / 60.0f;

// A player's first evening, from a fresh install to a second visit to the menu: everything is
// done with the mouse on the real screens and the keys a player presses, and the saves live in
// a real database file that a "restarted" program reads back.
class JourneyScenarioTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    saveFile = std::filesystem::temp_directory_path() / ("rumble-journey-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(saveFile);
    platform::KeyValueStore::SetDefault(std::make_unique<platform::SqliteKeyValueStore>(saveFile.string()));
    app::RegisterGameTypes();
    game::InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;
    platform::Canvas::SetScreenSize({1280.0f, 720.0f});
    auto scripted = std::make_unique<platform::ScriptedAdsClient>();
    ads = scripted.get();
    platform::AdsClient::SetShared(std::move(scripted));
    platform::AnalyticsClient::SetShared(std::make_unique<platform::RecordingAnalyticsClient>());
  }
  void TearDown() override {
    platform::AdsClient::ResetShared();
    platform::AnalyticsClient::ResetShared();
    RuntimeTest::TearDown();
    std::filesystem::remove(saveFile);
    std::filesystem::remove(saveFile.string() + "-wal");
    std::filesystem::remove(saveFile.string() + "-shm");
  }

  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) platform::Runtime::Frame(kFrame);
  }
  void Click(platform::GameObject& target) {
    auto* rect = target.GetComponent<platform::RectTransform>();
    ASSERT_NE(rect, nullptr) << target.name();
    const auto r = rect->rect();
    const platform::Vector2 centre(r.x + r.width / 2.0f, r.y + r.height / 2.0f);
    platform::Input::SetPointer(centre, true);
    platform::Runtime::Frame(kFrame);
    platform::Input::SetPointer(centre, false);
    Run(0.1f);
  }
  void Click(const std::string& path) {
    platform::GameObject* target = scene().Find(path);
    ASSERT_NE(target, nullptr) << path;
    Click(*target);
  }
  void ClickCellButton(platform::RecyclingScrollList& list, int index) {
    list.ScrollIntoView(index);
    Run(0.5f);
    auto* cell = list.ActiveCellView(index);
    ASSERT_NE(cell, nullptr) << "offer " << index;
    Click(cell->transform().Find("BuyButton")->gameObject());
  }
  void Press(KeyCode key) {
    platform::Input::SetKey(key, true);
    platform::Runtime::Frame(kFrame);
    platform::Input::SetKey(key, false);
    Run(0.1f);
  }
  std::string Caption(const std::string& path) {
    platform::GameObject* target = scene().Find(path);
    const auto* text = target ? target->GetComponent<platform::Text>() : nullptr;
    return text ? text->text : "<no label at " + path + ">";
  }
  std::string Caption(platform::RecyclingScrollListCellView& cell, const std::string& path) {
    const platform::Transform* part = cell.transform().Find(path);
    const auto* text = part ? part->gameObject().GetComponent<platform::Text>() : nullptr;
    return text ? text->text : "<no label at " + path + ">";
  }
  // In the open item shop: each video asked for, watched to the end, and its reward closed.
  void WatchCoinVideos(int count) {
    for (int video = 0; video < count; ++video) {
      ads->Script(platform::ShowResult::FINISHED);
      Click("SeparatedCanvas/ItemShop/Panel/CoinWindow/GetCoinsButton");
      Press(KeyCode::Return);  // the popup opens focused on yes: show the video
      Press(KeyCode::Escape);  // closes the reward message
      ASSERT_FALSE(scene().Find("SeparatedCanvas/ConfirmationPopup/Container")->activeInHierarchy());
    }
  }
  int StoredCount(std::string_view item) {
    game::Inventory inventory = game::EncriptedStowboxItemRepository().Load();
    const game::Item* entry = inventory.GetItem(item);
    return entry ? entry->itemCount : 0;
  }

  std::filesystem::path saveFile;
  platform::ScriptedAdsClient* ads = nullptr;
};

TEST_F(JourneyScenarioTest, FreshInstallShopFightDoubleScoreAndTheCoinsSurviveARestart) {
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("00_MainMenu"));
  Run(1.5f);
  ASSERT_EQ(StoredCount(game::InventoryConstants::ItemPlayerPoints), 250) << "the first run's defaults";

  // Item shop: two finished coin videos, then a knife.
  Click("SeparatedCanvas/MainMenu/Buttons/ShopButton");
  auto* items = scene().FindObjectOfType<game::ItemShopWindow>();
  ASSERT_NE(items, nullptr);
  ASSERT_NO_FATAL_FAILURE(WatchCoinVideos(2));
  EXPECT_EQ(ads->shownPlacements.size(), 2u);
  ASSERT_EQ(StoredCount(game::InventoryConstants::ItemPlayerPoints), 1250);
  ClickCellButton(*items->scroller, 1);  // the knife, 100
  EXPECT_EQ(StoredCount(game::InventoryConstants::ItemKnife), 2);
  const int afterKnife = StoredCount(game::InventoryConstants::ItemPlayerPoints);
  EXPECT_EQ(afterKnife, 1150);
  Press(KeyCode::Escape);  // back to the menu
  Run(0.5f);

  // Character shop: buy fighter 2, then pick it.
  Click("SeparatedCanvas/MainMenu/Buttons/CharactersButton");
  auto* characters = scene().FindObjectOfType<game::CharacterShopWindow>();
  ASSERT_NE(characters, nullptr);
  ClickCellButton(*characters->scroller, 1);
  const int afterCharacter = StoredCount(game::InventoryConstants::ItemPlayerPoints);
  EXPECT_EQ(afterCharacter, 150);
  ClickCellButton(*characters->scroller, 1);
  ASSERT_TRUE(game::GlobalGameSettings::Player1Prefab);
  EXPECT_EQ(game::GlobalGameSettings::Player1Prefab->resourcePath(), "Characters/Fighter2");
  Press(KeyCode::Escape);
  Run(0.5f);

  // The fight: fighter 2, with the knife in its inventory.
  Click("SeparatedCanvas/MainMenu/Buttons/StartButton");
  Run(0.5f);
  Click("SeparatedCanvas/StreetSelect/Cards/CityStreets");  // the street select's first card
  Run(2.0f);
  ASSERT_EQ(scene().name(), "01_Street");
  auto* fighter = scene().FindObjectOfType<game::MyPlayer>();
  ASSERT_NE(fighter, nullptr);
  EXPECT_EQ(fighter->GetPlayerInventory()->GetItemCount(game::InventoryConstants::ItemKnife), 2);
  auto* manager = scene().FindObjectOfType<game::MyGameManager>();
  // A run that ends in a fall: the bot often clears the street at full strength.
  if (auto* health = fighter->GetComponent<game::HealthSystem>()) health->MaxHp = health->CurrentHp = 10;
  bool died = false;
  auto death = fighter->onDeadEvent.Subscribe([&] { died = true; });
  app::AutoplayBot bot;
  for (int frame = 0; frame < 900 * 60 && !died; ++frame) {
    bot.Tick(kFrame);
    platform::Runtime::Frame(kFrame);
  }
  ASSERT_TRUE(died);
  // The bot's hands leave the keys.
  for (KeyCode k : {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::C}) {
    platform::Input::SetKey(k, false);
  }
  Run(6.0f);  // the game-over screen comes 4 s after the fall, then fades in
  const int runScore = manager->points();

  // Game over: a finished video doubles the score, then back to the menu.
  ads->Script(platform::ShowResult::FINISHED);
  Click("SeparatedCanvas/GameOver/DoubleScoreButton");
  EXPECT_EQ(manager->points(), runScore * 2);
  Click("SeparatedCanvas/GameOver/RewardPopup/Container/OkButton");
  Click("SeparatedCanvas/GameOver/BackButton");
  Run(2.0f);
  EXPECT_EQ(scene().name(), "00_MainMenu");

  // A restarted program reads the same file.
  platform::Runtime::Reset();
  platform::KeyValueStore::SetDefault(std::make_unique<platform::SqliteKeyValueStore>(saveFile.string()));
  EXPECT_EQ(StoredCount(game::InventoryConstants::ItemPlayerPoints), 1250 - 100 - 1000 + runScore * 2);
}

// Bought and chosen, then the program is closed: the next start brings back the same fighter
// (kept with the player's settings) and the same kit, and in the fight the badges count down as
// the kit is used from the keys.
TEST_F(JourneyScenarioTest, AChosenFighterAndItsKitComeBackAfterARestartAndTheBadgesCountDown) {
  const auto settingsFile = saveFile.string() + ".settings.json";
  std::filesystem::remove(settingsFile);
  game::PlayerPreferences::Open(settingsFile);
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("00_MainMenu"));
  Run(1.0f);
  EXPECT_EQ(Caption("SeparatedCanvas/MainMenu/Status/Coins/Label"), "250 coins");
  EXPECT_EQ(Caption("SeparatedCanvas/MainMenu/Status/Fighter"), "Fighter: Dex Marlowe");

  Click("SeparatedCanvas/MainMenu/Buttons/ShopButton");
  auto* items = scene().FindObjectOfType<game::ItemShopWindow>();
  ASSERT_NE(items, nullptr);
  ASSERT_NO_FATAL_FAILURE(WatchCoinVideos(2));
  platform::RecordingAudioOutput* sound = platform::Audio::recording();
  ASSERT_NE(sound, nullptr);
  const int clicks = sound->PlayCount("Audio/UIClick");
  ClickCellButton(*items->scroller, 1);  // a knife, 100
  EXPECT_EQ(sound->PlayCount("Audio/UIClick"), clicks + 1) << "a menu press clicks";
  EXPECT_EQ(sound->PlayCount("Audio/Purchase"), 1);
  EXPECT_EQ(Caption("SeparatedCanvas/ItemShop/Panel/PurchaseNotice"), "Bought: Knife");
  Run(3.0f);
  EXPECT_EQ(Caption("SeparatedCanvas/ItemShop/Panel/PurchaseNotice"), "") << "said for a moment";
  Press(KeyCode::Escape);
  Run(0.5f);
  EXPECT_EQ(Caption("SeparatedCanvas/MainMenu/Status/Coins/Label"), "1150 coins") << "the menu follows the shop";

  Click("SeparatedCanvas/MainMenu/Buttons/CharactersButton");
  auto* characters = scene().FindObjectOfType<game::CharacterShopWindow>();
  ASSERT_NE(characters, nullptr);
  ClickCellButton(*characters->scroller, 1);  // buy Rosa
  EXPECT_EQ(sound->PlayCount("Audio/Purchase"), 2);
  EXPECT_EQ(Caption("SeparatedCanvas/CharacterShop/Panel/PurchaseNotice"), "Bought: Rosa Quintana");
  ClickCellButton(*characters->scroller, 1);  // and choose her
  EXPECT_EQ(Caption(*characters->scroller->ActiveCellView(1), "BuyButton/Label"), "Selected");
  Press(KeyCode::Escape);
  Run(0.5f);
  EXPECT_EQ(Caption("SeparatedCanvas/MainMenu/Status/Fighter"), "Fighter: Rosa Quintana");
  EXPECT_EQ(Caption("SeparatedCanvas/MainMenu/Status/Coins/Label"), "150 coins");
  // The difficulty goes round Normal, Hard, Easy with each press.
  EXPECT_EQ(Caption("SeparatedCanvas/MainMenu/Status/DifficultyButton/Label"), "Difficulty: Normal");
  Click("SeparatedCanvas/MainMenu/Status/DifficultyButton");
  EXPECT_EQ(Caption("SeparatedCanvas/MainMenu/Status/DifficultyButton/Label"), "Difficulty: Hard");
  Click("SeparatedCanvas/MainMenu/Status/DifficultyButton");
  EXPECT_EQ(Caption("SeparatedCanvas/MainMenu/Status/DifficultyButton/Label"), "Difficulty: Easy");

  // A restarted program: the same saves, the same settings file, nothing else carried over.
  platform::Runtime::Reset();
  platform::KeyValueStore::SetDefault(std::make_unique<platform::SqliteKeyValueStore>(saveFile.string()));
  platform::AdsClient::SetShared(std::make_unique<platform::ScriptedAdsClient>());
  game::InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;
  game::PlayerPreferences::Open(settingsFile);
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("00_MainMenu"));
  Run(1.0f);
  EXPECT_EQ(Caption("SeparatedCanvas/MainMenu/Status/Fighter"), "Fighter: Rosa Quintana");
  EXPECT_EQ(Caption("SeparatedCanvas/MainMenu/Status/Coins/Label"), "150 coins");
  EXPECT_EQ(Caption("SeparatedCanvas/MainMenu/Status/DifficultyButton/Label"), "Difficulty: Easy");
  EXPECT_EQ(game::PlayerPreferences::Current().difficulty, game::Difficulty::Easy);
  Click("SeparatedCanvas/MainMenu/Buttons/CharactersButton");
  characters = scene().FindObjectOfType<game::CharacterShopWindow>();
  ASSERT_NE(characters, nullptr);
  characters->scroller->ScrollIntoView(1);
  Run(0.5f);
  EXPECT_EQ(Caption(*characters->scroller->ActiveCellView(1), "BuyButton/Label"), "Selected");
  Press(KeyCode::Escape);
  Run(0.5f);

  Click("SeparatedCanvas/MainMenu/Buttons/StartButton");
  Run(0.5f);
  Click("SeparatedCanvas/StreetSelect/Cards/CityStreets");  // the street select's first card
  Run(2.0f);
  ASSERT_EQ(scene().name(), "01_Street");
  ASSERT_TRUE(game::GlobalGameSettings::Player1Prefab);
  EXPECT_EQ(game::GlobalGameSettings::Player1Prefab->resourcePath(), "Characters/Fighter2");
  auto* fighter = scene().FindObjectOfType<game::MyPlayer>();
  ASSERT_NE(fighter, nullptr);
  EXPECT_EQ(fighter->GetComponent<game::HealthSystem>()->PlayerName, "Rosa Quintana");
  const std::string badges = "SeparatedCanvas/HUD/UIPlayerItems/";
  EXPECT_EQ(Caption(badges + "KnifeItem/Badge/Count"), "2");
  // The player's one health kit and what the easy level lends for the fight.
  const auto easy = platform::Resources::Load<game::DifficultyTuning>("Difficulty/Easy");
  ASSERT_NE(easy, nullptr);
  const int healthKits = 1 + easy->startingHealthItems;
  EXPECT_EQ(Caption(badges + "HealthItem/Badge/Count"), std::to_string(healthKits));

  // The bat from its key: none left, and the other weapons wait while it is in hand...
  Press(KeyCode::Alpha1);
  EXPECT_EQ(Caption(badges + "BatItem/Badge/Count"), "-");
  auto& knife = *scene().Find(badges + "KnifeItem")->GetComponent<game::UIPlayerItemButton>();
  EXPECT_TRUE(knife.waiting());
  EXPECT_FALSE(knife.CanBePressed());
  EXPECT_EQ(Caption(badges + "KnifeItem/Badge/Count"), "2") << "waiting is not spending";
  // ...until it wears out: every swing counts, hit or miss.
  auto* combat = fighter->GetComponent<game::PlayerCombat>();
  for (int swing = 0; swing < 10 && combat->IsUsingAWeapon(); ++swing) {
    Press(KeyCode::Z);
    Run(1.0f);
  }
  ASSERT_FALSE(combat->IsUsingAWeapon()) << "the bat breaks after its swings";
  Run(0.1f);
  EXPECT_FALSE(knife.waiting());
  Press(KeyCode::Alpha2);
  EXPECT_EQ(Caption(badges + "KnifeItem/Badge/Count"), "1");

  // The health kits from their key after hits: the badge shows none left and takes no press.
  for (int kit = 0; kit < healthKits; ++kit) {
    fighter->GetComponent<game::HealthSystem>()->SubstractHealth(5);
    Press(KeyCode::Alpha4);
  }
  EXPECT_EQ(Caption(badges + "HealthItem/Badge/Count"), "-");
  EXPECT_EQ(scene().Find(badges + "HealthItem/Icon")->GetComponent<platform::Image>()->color, platform::Color::Black());
  EXPECT_FALSE(scene().Find(badges + "HealthItem")->GetComponent<game::UIPlayerItemButton>()->CanBePressed());
}

}  // namespace
