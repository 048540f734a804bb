/*
 * Boots a scene: Awake runs a fixed series of steps that load prefabs by resource path, place them
 * in the scene and hand their components what they need. The switches read by Deserialize decide
 * which steps act, and many steps also stand back when the scene already holds the component.
 * Created objects are kept in member pointers, and that is how later steps reach them: windows are
 * found through the user interface object, the player is given input, effects and camera, and the
 * game manager is given the stage, player and audio. Item and character repositories are made anew
 * for each request, while the options repository is shared.
 */
#include "flow/LevelInit.h"

#include "combat/InputManager.h"
#include "combat/MyPlayer.h"
#include "effects/CameraEffects.h"
#include "effects/ExplosionManager.h"
#include "effects/ExplosionManagerGateway.h"
#include "enemies/DifficultyTuning.h"
#include "enemies/MyEnemyWaveSystem.h"
#include "enemies/Stage.h"
#include "enemies/StreetList.h"
#include "flow/MyGameManager.h"
#include "flow/PlayerSpawnPoint.h"
#include "platform/Application.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "progress/ChosenFighter.h"
#include "progress/EncriptedStowboxItemRepository.h"
#include "progress/EncryptedStowboxCharacterRepository.h"
#include "progress/GameSettings.h"
#include "progress/GlobalGameSettings.h"
#include "progress/InventoryConstants.h"
#include "progress/PlayerInventory.h"
#include "progress/PlayerPreferences.h"
#include "progress/ShopManager.h"
#include "progress/StowboxOptionRepository.h"
#include "services/AdManager.h"
#include "services/AnalyticsGateway.h"
#include "services/AudioPlayer.h"
#include "services/SoundManager.h"
#include "ui/CharacterShopWindow.h"
#include "ui/ConfirmationPopup.h"
#include "ui/ItemShopWindow.h"
#include "ui/LanguajeManager.h"
#include "ui/MainMenuWindow.h"
#include "ui/OptionWindow.h"
#include "ui/TextFormat.h"
#include "ui/UIManager.h"
#include "ui/UIPlayerItemsPanel.h"
#include "ui/UIPopup.h"
#include "ui/UI_Screen.h"

namespace game {

// Awake and its steps consult these values, so they have to be read before it runs.
void LevelInit::Deserialize(platform::FieldReader& f) {
  f.Read("LevelMusic", LevelMusic);
  f.Read("showMenuAtStart", showMenuAtStart);
  f.Read("playMusic", playMusic);
  f.Read("createGameSettings", createGameSettings);
  f.Read("createInputManager", createInputManager);
  f.Read("createUI", createUI);
  f.Read("createAudioPlayer", createAudioPlayer);
  f.Read("createGameManager", createGameManager);
  f.Read("createPlayer", createPlayer);
  f.Read("createLanguajeManager", createLanguajeManager);
  f.Read("createShopManager", createShopManager);
  f.Read("createExplosionManager", createExplosionManager);
  f.Read("createAdManager", createAdManager);
  f.Read("createAnalytics", createAnalytics);
  f.Read("createGameCamera", createGameCamera);
  f.Read("lendDifficultyKit", lendDifficultyKit);
  f.Read("cameraResourceName", cameraResourceName);
  f.Read("uiResourceLocation", uiResourceLocation);
  f.Read("stageToLoad", stageToLoad);
}

// The slot is returned by reference so that ProvideOptionsRepository can fill, and ResetStatics
// empty, the same pointer.
std::shared_ptr<OptionRepository>& LevelInit::SharedOptions() {
  static std::shared_ptr<OptionRepository> repository;
  return repository;
}

// Made on the first request and then handed to every caller, so the settings, the sound and the
// option window work on one object. After ResetStatics the next request makes a new one.
std::shared_ptr<OptionRepository> LevelInit::ProvideOptionsRepository() {
  auto& shared = SharedOptions();
  if (!shared) shared = std::make_shared<StowboxOptionRepository>();
  return shared;
}

// Each call makes a separate object, so the settings, main menu, player and shop do not share an
// instance.
std::shared_ptr<ItemRepository> LevelInit::ProvideItemRepository() {
  return std::make_shared<EncriptedStowboxItemRepository>();
}

std::shared_ptr<CharacterRepository> LevelInit::ProvideCharacterRepository() {
  return std::make_shared<EncryptedStowboxCharacterRepository>();
}

// Drops only the reference held here; an object that kept its own shared pointer keeps the old
// repository alive.
void LevelInit::ResetStatics() { SharedOptions().reset(); }

// Returns null when there is no prefab at that path, so callers test the result before using it.
// It does not look for an existing instance: each caller decides that first. The new object stands
// at the origin, unrotated.
platform::GameObject* LevelInit::FindAndCreateResource(const std::string& resourceName) {
  auto prefab = platform::Resources::LoadPrefab(resourceName);
  if (!prefab) return nullptr;
  return scene().Instantiate(*prefab, platform::Vector3(0.0f), platform::math::Identity());
}

// The steps run in this order; later ones use what earlier ones created.
void LevelInit::Awake() {
  SetUpSettings();
  SetUpTexts();
  SetUpSound();
  SetUpInput();
  SetUpUserInterface();
  // Needs the character shop window created by the step before.
  RestoreChosenFighter();
  SetUpAds();
  // Camera and effects come before the player, because SetUpPlayer passes both on to the spawn
  // point.
  SetUpCamera();
  SetUpEffects();
  SetUpPlayer();
  // Follows the player step, since the game manager is given the spawned player.
  SetUpGameManager();
  SetUpShop();
  // Comes after the shop step, so the shop windows have their callbacks before the first menu
  // opens.
  ShowFirstMenu();
  StartMusic();
  SetUpAnalytics();
}

// Null when this set-up created no user interface object. Steps that need windows treat null as a
// scene without them and do nothing, or pass null on.
UIManager* LevelInit::WindowManager() const { return uiManager ? uiManager->GetComponent<UIManager>() : nullptr; }

// Returns the menu's game object, or null when the window manager or the named menu is missing.
platform::GameObject* LevelInit::ProvidePopup(const std::string& popupName) const {
  UIManager* ui = WindowManager();
  UI_Screen* menu = ui ? ui->GetMenu(popupName) : nullptr;
  return menu ? menu->UI_Gameobject : nullptr;
}

void LevelInit::SetUpSettings() {
  settings = platform::Resources::Load<GameSettings>("GameSettings");
  if (!settings) return;
  // Time scale and frame rate apply whenever the settings load, even with createGameSettings off;
  // that switch governs only the two calls at the end.
  platform::Time::SetTimeScale(settings->timeScale);
  platform::Application::SetTargetFrameRate(settings->framerate);
  if (!createGameSettings) return;
  // Config hands over the repositories first, so they are in place when UpdateGameSettings is
  // called.
  settings->Config(ProvideItemRepository(), ProvideCharacterRepository(), ProvideOptionsRepository());
  settings->UpdateGameSettings();
}

// Runs ahead of the interface, shop and game manager, whose messages are looked up through
// LanguajeManager::Text.
void LevelInit::SetUpTexts() {
  if (!createLanguajeManager || scene().FindObjectOfType<LanguajeManager>(true)) return;
  languajeManager = FindAndCreateResource("Manager/LanguajeManager");
  if (!languajeManager) return;
  if (auto* texts = languajeManager->GetComponent<LanguajeManager>()) texts->Init();
}

void LevelInit::SetUpSound() {
  if (!createAudioPlayer || scene().FindObjectOfType<AudioPlayer>()) return;
  audioplayer = FindAndCreateResource("AudioPlayer");
  if (!audioplayer) return;
  // One object carries both components. The sound manager gets the shared options repository
  // before the audio player is initialised.
  if (auto* sound = audioplayer->GetComponent<SoundManager>()) sound->Init(ProvideOptionsRepository());
  if (auto* player = audioplayer->GetComponent<AudioPlayer>()) player->Init();
}

void LevelInit::SetUpInput() {
  // A scene with its own InputManager keeps it and inputManager stays null; SetUpPlayer then
  // searches the scene instead.
  if (!createInputManager || scene().FindObjectOfType<InputManager>(true)) return;
  inputManager = FindAndCreateResource("InputManager");
  if (!inputManager) return;
  // Init unlocks it and picks the device: the pad when forced, else the one the front end uses.
  if (auto* input = inputManager->GetComponent<InputManager>()) input->Init(input);
}

void LevelInit::SetUpUserInterface() {
  if (!createUI || scene().FindObjectOfType<UIManager>(true)) return;
  uiManager = FindAndCreateResource(uiResourceLocation);
  UIManager* ui = WindowManager();
  if (!ui) return;
  // Start with every screen off; ShowFirstMenu later opens the one the scene asks for.
  ui->DisableAllScreens();
  ui->InitAlerts();
  if (platform::GameObject* menu = ProvidePopup("MainMenu")) {
    if (auto* window = menu->GetComponentInChildren<MainMenuWindow>(true)) window->Init(ProvideItemRepository());
  }
  if (platform::GameObject* options = ProvidePopup("OptionMenu")) {
    if (auto* window = options->GetComponentInChildren<OptionWindow>(true)) {
      // The window edits the same options object that the settings and sound were given, and asks
      // its questions through the shared popup.
      window->Init(ProvideOptionsRepository(), ProvideConfirmationPopup("ConfirmationPopup"));
    }
  }
  // Has to follow the creation of the interface, because the message popup is looked up through
  // it.
  TellSettingsWriteProblems();
}

// A log line is never seen: the first settings write that fails this run opens the message
// popup, over whichever screen saved.
void LevelInit::TellSettingsWriteProblems() {
  ConfirmationPopup* messages = ProvideConfirmationPopup("ConfirmationPopup");
  if (!messages) return;
  // The text is looked up when a write fails, not here. The popup is captured as a raw pointer, so
  // the listener must not outlive it; OnDestroy clears it for that reason.
  PlayerPreferences::SetWriteProblemListener([messages](const std::string& file) {
    messages->ShowOKMessage(TextFormat::Format(LanguajeManager::Text("option.settings.unsaved"), file));
  });
}

// The popup goes with this scene; the next scene's bootstrap listens again.
void LevelInit::OnDestroy() { PlayerPreferences::SetWriteProblemListener(nullptr); }

// The remembered fighter is looked up among the character offers the user interface carries.
void LevelInit::RestoreChosenFighter() {
  // A fighter already chosen is kept; the remembered one is restored only when none is set.
  if (GlobalGameSettings::Player1Prefab) return;
  UIManager* ui = WindowManager();
  platform::GameObject* menu = ui ? ProvidePopup("CharacterShop") : nullptr;
  auto* window = menu ? menu->GetComponentInChildren<CharacterShopWindow>(true) : nullptr;
  if (!window) return;
  const Characters owned = ProvideCharacterRepository()->Load();
  // The owned list is a local passed by address, so it is valid only for the duration of this
  // call.
  ChosenFighter::Restore(window->items, &owned);
}

void LevelInit::SetUpAds() {
  if (!createAdManager || scene().FindObjectOfType<AdManager>(true)) return;
  adManager = FindAndCreateResource("Manager/AdManager");
}

void LevelInit::SetUpCamera() {
  // No search for an existing camera here: the switch alone decides, and a second one would be
  // added to a scene that has its own.
  if (createGameCamera) gameCamera = FindAndCreateResource(cameraResourceName);
}

// The object kept here is what ProvideExplosionManagerGateway wraps for the player and the game
// manager.
void LevelInit::SetUpEffects() {
  if (!createExplosionManager || scene().FindObjectOfType<ExplosionManager>()) return;
  explosionManager = FindAndCreateResource("Manager/ExplosionManager");
  if (!explosionManager) return;
  if (auto* manager = explosionManager->GetComponent<ExplosionManager>()) manager->Init();
}

void LevelInit::SetUpPlayer() {
  if (!createPlayer) return;
  // The spawn point is part of the scene and is not created here; without one there is no player,
  // and the game manager is given null.
  playerSpawner = scene().FindObjectOfType<PlayerSpawnPoint>();
  if (!playerSpawner) return;
  auto* input = inputManager ? inputManager->GetComponent<InputManager>() : scene().FindObjectOfType<InputManager>();
  playerSpawner->Init(input, ProvideExplosionManagerGateway(), ProvideCameraEffects(), ProvideItemRepository());
  UIManager* ui = WindowManager();
  MyPlayer* player = playerSpawner->MyPlayer();
  // Lent before the items panel is initialised, so the panel starts from an inventory that already
  // holds the kit.
  LendStartingItems(player);
  if (ui && ui->UIPlayerItems && player) {
    if (auto* panel = ui->UIPlayerItems->GetComponentInChildren<UIPlayerItemsPanel>(true)) {
      panel->Init(player->GetPlayerInventory());
    }
  }
}

// The chosen difficulty's starting kit, for this fight only (the saved inventory is not changed).
void LevelInit::LendStartingItems(MyPlayer* player) {
  // The condition covers both tests: the kit is null without a player and also when the switch is
  // off.
  PlayerInventory* kit = player && lendDifficultyKit ? player->GetPlayerInventory() : nullptr;
  if (!kit) return;
  if (auto tuning = DifficultyTuning::ForChosenLevel()) {
    kit->LendForThisFight(InventoryConstants::ItemHealth, tuning->startingHealthItems);
  }
}

void LevelInit::SetUpGameManager() {
  if (!createGameManager || scene().FindObjectOfType<MyGameManager>(true)) return;
  platform::GameObject* manager = FindAndCreateResource("Manager/MyGameManager");
  // The globally chosen street wins; the scene's own stageToLoad is the fallback when that is
  // empty. A shipped street "A" then loads from "Stages/A", and a player's "streets/b" from
  // "streets/b/Stage".
  const std::string& chosen = GlobalGameSettings::StageToLoad.empty() ? stageToLoad : GlobalGameSettings::StageToLoad;
  platform::GameObject* stageObject = FindAndCreateResource(StreetList::StagePath(chosen));
  auto* gameManager = manager ? manager->GetComponent<MyGameManager>() : nullptr;
  if (!gameManager) return;
  Stage* stage = stageObject ? stageObject->GetComponent<Stage>() : nullptr;
  // The game manager records progress under this name, so it must be the key that was loaded.
  if (stage) stage->street = chosen;
  auto* waves = manager->GetComponentInChildren<MyEnemyWaveSystem>(true);
  // Handed over before Init, which starts the countdown to the first wave.
  if (stage && stage->Waves() && waves) waves->UseWaveData(stage->Waves());
  auto* audio = audioplayer ? audioplayer->GetComponent<AudioPlayer>() : nullptr;
  // With effects off there is no gateway, so a default one stands in. Stage, player and audio may
  // each be null here.
  gameManager->Init(ProvideExplosionManagerGateway().value_or(ExplosionManagerGateway()), stage,
                    playerSpawner ? playerSpawner->MyPlayer() : nullptr, audio,
                    std::make_unique<MyGameManagerUIManagerGateway>(WindowManager()));
}

// Empty only when the switch is off. With it on, a gateway comes back even if no manager was
// created, and it then wraps null.
std::optional<ExplosionManagerGateway> LevelInit::ProvideExplosionManagerGateway() const {
  if (!createExplosionManager) return std::nullopt;
  auto* manager = explosionManager ? explosionManager->GetComponent<ExplosionManager>() : nullptr;
  return ExplosionManagerGateway(manager);
}

CameraEffects* LevelInit::ProvideCameraEffects() const {
  return gameCamera ? gameCamera->GetComponentInChildren<CameraEffects>() : nullptr;
}

void LevelInit::SetUpShop() {
  if (!createShopManager || scene().FindObjectOfType<ShopManager>()) return;
  shopManager = FindAndCreateResource("Manager/ShopManager");
  if (!shopManager) return;
  auto* shop = shopManager->GetComponent<ShopManager>();
  if (!shop) return;
  ConfirmationPopup* messages = ProvideConfirmationPopup("ConfirmationPopup");
  // Without a popup the shop's messages are dropped.
  shop->Init(ProvideItemRepository(), ProvideCharacterRepository(), [messages](const std::string& message) {
    if (messages) messages->ShowOKMessage(message);
  });
  shop->getText = [](const std::string& key) { return LanguajeManager::Text(key); };
  WireShopWindows(*shop);
}

// The cast gives null both for a missing menu and for a menu of that name that is not a UIPopup.
ConfirmationPopup* LevelInit::ProvideConfirmationPopup(const std::string& popupName) const {
  UIManager* ui = WindowManager();
  auto* popup = ui ? dynamic_cast<UIPopup*>(ui->GetMenu(popupName)) : nullptr;
  return popup ? popup->popup : nullptr;
}

void LevelInit::WireShopWindows(ShopManager& shop) {
  ConfirmationPopup* okPopup = ProvideConfirmationPopup("ConfirmationPopup");
  ConfirmationPopup* videoPopup = ProvideConfirmationPopup("VideonConfirmationPopup");
  // The callbacks below hold this raw pointer, so the shop manager must live as long as the
  // windows can call it.
  ShopManager* rules = &shop;
  platform::GameObject* itemMenu = ProvidePopup("ItemShop");
  if (auto* items = itemMenu ? itemMenu->GetComponentInChildren<ItemShopWindow>(true) : nullptr) {
    items->Init(ProvideItemRepository(), okPopup, videoPopup);
    // The window only passes the offer on; the shop manager carries out the purchase and receives
    // the window's callback.
    items->tryToBuyItemFromShop = [rules](ItemShopData& offer, const std::function<void()>& done) {
      rules->TryToBuyItem(offer, done);
    };
  }
  platform::GameObject* characterMenu = ProvidePopup("CharacterShop");
  if (auto* characters = characterMenu ? characterMenu->GetComponentInChildren<CharacterShopWindow>(true) : nullptr) {
    characters->Init(ProvideCharacterRepository(), ProvideItemRepository(), okPopup, videoPopup);
    characters->tryToBuyCharacterFromShop = [rules](CharacterItemShopData& offer,
                                                    const std::function<void(ItemShopData&)>& done) {
      rules->TryToBuyCharacter(offer, done);
    };
    // Selecting reports back with a number, while buying hands back the offer, so the two
    // callbacks are not interchangeable.
    characters->tryToSelectCharacterFromShop = [rules](CharacterItemShopData& offer,
                                                       const std::function<void(std::int32_t)>& done) {
      rules->TryToSelectCharacter(offer, done);
    };
  }
}

void LevelInit::ShowFirstMenu() {
  UIManager* ui = WindowManager();
  // With no name given, all screens stay as SetUpUserInterface left them.
  if (!showMenuAtStart.empty() && ui) ui->ShowMenu(showMenuAtStart);
}

void LevelInit::StartMusic() {
  // Plays only through the audio object created by this set-up; audio that was already in the
  // scene is left alone.
  if (!playMusic || !createAudioPlayer || !audioplayer) return;
  if (auto* player = audioplayer->GetComponent<AudioPlayer>()) player->PlayMusic(LevelMusic);
}

void LevelInit::SetUpAnalytics() {
  if (!createAnalytics || scene().FindObjectOfType<AnalyticsGateway>()) return;
  if (auto* created = FindAndCreateResource("Analytics/AnalyticsGateway")) {
    if (auto* gateway = created->GetComponent<AnalyticsGateway>()) gateway->Init();
  }
}

}  // namespace game
