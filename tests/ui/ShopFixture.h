/*
 * Builds the whole menu scene on a private copy of the shipped content, so UI tests can press keys
 * and compare what is on screen with what is stored. SetUp makes the copy and installs a scripted
 * ads client; StoreDefaults, StoreCoins and Write then prepare records and files; BringUp comes
 * last and creates the texts, the audio, the canvas and the shops. The window pointers are null
 * until BringUp has run. The windows get repositories of their own, and the helpers named Stored
 * load again at each call, so a test sees what was saved and not what a window remembers.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../platform/ui/UiTestSupport.h"
#include "platform/Application.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/services/AdsClient.h"
#include "platform/services/ScriptedAdsClient.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "progress/Constants.h"
#include "progress/EncriptedStowboxItemRepository.h"
#include "progress/EncryptedStowboxCharacterRepository.h"
#include "progress/GameSettingsCreator.h"
#include "progress/GlobalGameSettings.h"
#include "progress/InventoryConstants.h"
#include "progress/ShopManager.h"
#include "progress/StowboxOptionRepository.h"
#include "services/AudioPlayer.h"
#include "services/RewardedAdsButton.h"
#include "services/SoundManager.h"
#include "ui/CharacterShopWindow.h"
#include "ui/ConfirmationPopup.h"
#include "ui/ItemShopWindow.h"
#include "ui/LanguajeManager.h"
#include "ui/OptionWindow.h"
#include "ui/UIManager.h"

namespace app {
void RegisterAudioTypes();
void RegisterCombatTypes();
void RegisterHudTypes();
void RegisterShopWindowsTypes();
void RegisterSoundTypes();
}  // namespace app

namespace game::testing {

// The menu scene as the level bootstrap brings it up: texts, the audio player with the stored
// switches, the shipped UI resource with the options window and both shops wired to a shop
// manager, the first-run records in an in-memory store, and the main menu on screen.
//
// Runs on a copy of the shipped content, so a test may change a file without touching the
// real one; fighter blueprints that are not written yet are stood in for by empty ones (the
// shop only needs them to exist).
class ShopUiTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    app::RegisterAudioTypes();
    app::RegisterSoundTypes();
    app::RegisterCombatTypes();
    app::RegisterHudTypes();
    app::RegisterShopWindowsTypes();
    // Remembered before the switch: it is both the source of the copy and what TearDown puts back.
    previousRoot_ = platform::Resources::contentRoot();
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterised test's name holds a slash, as in Write/English, which would otherwise make a
    // nested folder; here it becomes Write-English.
    std::replace(test.begin(), test.end(), '/', '-');
    root_ = std::filesystem::temp_directory_path() / ("rumble-shop-" + std::to_string(::getpid()) + "-" + test);
    // A folder left by an earlier run with the same process id and test name would make the copy
    // below fail on files that already exist.
    std::filesystem::remove_all(root_);
    std::filesystem::copy(previousRoot_, root_, std::filesystem::copy_options::recursive);
    for (int i = 1; i <= 4; ++i) {
      const std::string fighter = "Characters/Fighter" + std::to_string(i) + ".json";
      if (!std::filesystem::exists(root_ / fighter)) Write(fighter, R"({"name": "Fighter)" + std::to_string(i) + "\"}");
    }
    platform::Resources::SetContentRoot(root_);
    // Cleared after the switch, so nothing loaded from the former root is served for the same
    // path.
    platform::Resources::ClearCache();
    auto scripted = std::make_unique<platform::ScriptedAdsClient>();
    // The shared slot takes ownership; this plain pointer lets a test script outcomes and read the
    // shown placements.
    ads = scripted.get();
    platform::AdsClient::SetShared(std::move(scripted));
  }
  void TearDown() override {
    // The root is put back and the cache cleared before the copy is deleted, so no later test
    // loads from a folder that is gone.
    platform::Resources::SetContentRoot(previousRoot_);
    platform::Resources::ClearCache();
    UiTest::TearDown();
    std::filesystem::remove_all(root_);
  }

  void Write(const std::string& relative, const std::string& text) {
    const auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the cache is dropped.
    std::ofstream(file) << text;
    platform::Resources::ClearCache();
  }

  // The first run's records, as a fresh install has them.
  void StoreDefaults() { GameSettingsCreator(items, characters, options).Create(); }

  void BringUp(const std::string& language = "English") {
    // Set before the text manager starts, so captions come out in this language from the
    // beginning.
    platform::Application::SetSystemLanguage(language);
    Create("Manager/LanguajeManager")->GetComponent<LanguajeManager>()->Init();

    platform::GameObject* audio = Create("AudioPlayer");
    ASSERT_NE(audio, nullptr);
    sound = audio->GetComponent<SoundManager>();
    sound->Init(options);
    audio->GetComponent<AudioPlayer>()->Init();

    uiRoot = Create("UI/SeparatedCanvas");
    ASSERT_NE(uiRoot, nullptr);
    ui = uiRoot->GetComponent<UIManager>();
    ui->DisableAllScreens();
    ui->InitAlerts();
    // The screens have just been disabled; true makes the search include inactive objects, without
    // which the window would not be found.
    optionWindow = Screen("OptionMenu").GetComponentInChildren<OptionWindow>(true);
    ASSERT_NE(optionWindow, nullptr);
    optionWindow->Init(options);

    okPopup = Popup("ConfirmationPopup");
    videoPopup = Popup("VideonConfirmationPopup");
    shop = Create("Manager/ShopManager")->GetComponent<ShopManager>();
    ConfirmationPopup* messages = okPopup;
    shop->Init(std::make_shared<EncriptedStowboxItemRepository>(),
               std::make_shared<EncryptedStowboxCharacterRepository>(),
               [messages](const std::string& message) { messages->ShowOKMessage(message); });
    shop->getText = [](const std::string& key) { return LanguajeManager::Text(key); };

    itemShop = Screen("ItemShop").GetComponentInChildren<ItemShopWindow>(true);
    ASSERT_NE(itemShop, nullptr);
    itemShop->Init(std::make_shared<EncriptedStowboxItemRepository>(), okPopup, videoPopup);
    ShopManager* rules = shop;
    // A buy press reaches the shop manager through this callback, with done handed on so that it
    // can report back to the window.
    itemShop->tryToBuyItemFromShop = [rules](ItemShopData& offer, const std::function<void()>& done) {
      rules->TryToBuyItem(offer, done);
    };
    characterShop = Screen("CharacterShop").GetComponentInChildren<CharacterShopWindow>(true);
    ASSERT_NE(characterShop, nullptr);
    characterShop->Init(std::make_shared<EncryptedStowboxCharacterRepository>(),
                        std::make_shared<EncriptedStowboxItemRepository>(), okPopup, videoPopup);
    characterShop->tryToBuyCharacterFromShop = [rules](CharacterItemShopData& offer,
                                                       const std::function<void(ItemShopData&)>& done) {
      rules->TryToBuyCharacter(offer, done);
    };
    characterShop->tryToSelectCharacterFromShop = [rules](CharacterItemShopData& offer,
                                                          const std::function<void(std::int32_t)>& done) {
      rules->TryToSelectCharacter(offer, done);
    };

    ui->ShowMenu("MainMenu");
    Advance(1.0f);  // the fade-in cover is gone
  }

  // Adds the loader's logged messages as test failures when instantiation fails, and returns null
  // both then and for a prefab that does not load.
  platform::GameObject* Create(const std::string& path) {
    auto prefab = platform::Resources::LoadPrefab(path);
    EXPECT_TRUE(prefab) << path;
    if (!prefab) return nullptr;
    platform::GameObject* object = scene().Instantiate(*prefab);
    if (!object) {
      for (const auto& e : log.entries()) ADD_FAILURE() << e.message;
    }
    return object;
  }
  platform::GameObject& Screen(const std::string& name) { return *ui->GetMenu(name)->UI_Gameobject; }
  // The cast is unchecked, so the name must be that of a popup menu.
  ConfirmationPopup* Popup(const std::string& name) { return static_cast<UIPopup*>(ui->GetMenu(name))->popup; }

  platform::GameObject* Find(const std::string& path) {
    auto* t = uiRoot->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  // For a path that has to exist: a wrong one is recorded as a failure. Use Find or Shown where
  // absence is a valid answer.
  platform::GameObject& At(const std::string& path) {
    platform::GameObject* object = Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  // False for a missing path as well as for an object hidden itself or by a parent.
  bool Shown(const std::string& path) {
    platform::GameObject* object = Find(path);
    return object && object->activeInHierarchy();
  }
  std::string Caption(const std::string& path) { return At(path).GetComponent<platform::Text>()->text; }
  // Gives the object's own name, not its path, so controls in different rows can read the same,
  // such as Key1. Empty when nothing is selected.
  std::string Focused() {
    auto* s = scene().FindSystem<platform::EventSystem>()->selected();
    return s ? s->gameObject().name() : "";
  }
  // "Item<n>" for the offer whose cell holds the focused control, or "".
  std::string FocusedCell() {
    auto* s = scene().FindSystem<platform::EventSystem>()->selected();
    if (!s) return "";
    for (auto* list : {itemShop->scroller, characterShop->scroller}) {
      // DataIndexOf is below zero when this list does not hold the control, and the next list is
      // asked. The index counts from zero: the third offer is Item2.
      if (const int index = list->DataIndexOf(s->gameObject()); index >= 0) return "Item" + std::to_string(index);
    }
    return "";
  }
  platform::Vector2 Centre(const std::string& path) {
    return platform::RectTransform::LayoutOf(At(path)).screen().center();
  }
  void PressAll(std::initializer_list<platform::KeyCode> keys) {
    for (auto key : keys) Press(key);
  }

  std::int32_t StoredCount(std::string_view key) { return items->Load().GetItemCount(key); }
  std::int32_t StoredCoins() { return StoredCount(InventoryConstants::ItemPlayerPoints); }
  // Loads the full inventory and changes one count, so the other stored counts are kept. The tests
  // call it after StoreDefaults and before BringUp.
  void StoreCoins(std::int32_t coins) {
    Inventory inventory = items->Load();
    inventory.UpdateItemCount(InventoryConstants::ItemPlayerPoints, coins);
    items->Save(inventory);
  }

  std::shared_ptr<ItemRepository> items = std::make_shared<EncriptedStowboxItemRepository>();
  std::shared_ptr<CharacterRepository> characters = std::make_shared<EncryptedStowboxCharacterRepository>();
  std::shared_ptr<OptionRepository> options = std::make_shared<StowboxOptionRepository>();

  platform::ScriptedAdsClient* ads = nullptr;
  SoundManager* sound = nullptr;
  platform::GameObject* uiRoot = nullptr;
  UIManager* ui = nullptr;
  OptionWindow* optionWindow = nullptr;
  ConfirmationPopup* okPopup = nullptr;
  ConfirmationPopup* videoPopup = nullptr;
  ShopManager* shop = nullptr;
  ItemShopWindow* itemShop = nullptr;
  CharacterShopWindow* characterShop = nullptr;

 private:
  std::filesystem::path root_;
  std::filesystem::path previousRoot_;
};

}  // namespace game::testing
