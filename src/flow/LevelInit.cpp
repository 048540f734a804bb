#include "flow/LevelInit.h"

#include "effects/CameraEffects.h"
#include "effects/ExplosionManager.h"
#include "effects/ExplosionManagerGateway.h"
#include "platform/Application.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "progress/EncriptedStowboxItemRepository.h"
#include "progress/EncryptedStowboxCharacterRepository.h"
#include "progress/GameSettings.h"
#include "progress/ShopManager.h"
#include "progress/StowboxOptionRepository.h"
#include "services/AnalyticsGateway.h"
#include "services/AudioPlayer.h"
#include "services/SoundManager.h"

namespace game {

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
  f.Read("cameraResourceName", cameraResourceName);
  f.Read("uiResourceLocation", uiResourceLocation);
  f.Read("stageToLoad", stageToLoad);
}

std::shared_ptr<OptionRepository>& LevelInit::SharedOptions() {
  static std::shared_ptr<OptionRepository> repository;
  return repository;
}

std::shared_ptr<OptionRepository> LevelInit::ProvideOptionsRepository() {
  auto& shared = SharedOptions();
  if (!shared) shared = std::make_shared<StowboxOptionRepository>();
  return shared;
}

std::shared_ptr<ItemRepository> LevelInit::ProvideItemRepository() {
  return std::make_shared<EncriptedStowboxItemRepository>();
}

std::shared_ptr<CharacterRepository> LevelInit::ProvideCharacterRepository() {
  return std::make_shared<EncryptedStowboxCharacterRepository>();
}

void LevelInit::ResetStatics() { SharedOptions().reset(); }

platform::GameObject* LevelInit::FindAndCreateResource(const std::string& resourceName) {
  auto prefab = platform::Resources::LoadPrefab(resourceName);
  if (!prefab) return nullptr;
  return scene().Instantiate(*prefab, platform::Vector3(0.0f), platform::math::Identity());
}

// The steps run in this order; later ones use what earlier ones created.
void LevelInit::Awake() {
  SetUpSettings();
  SetUpSound();
  SetUpCamera();
  SetUpEffects();
  SetUpShop();
  StartMusic();
  SetUpAnalytics();
}

void LevelInit::SetUpSettings() {
  settings = platform::Resources::Load<GameSettings>("GameSettings");
  if (!settings) return;
  platform::Time::SetTimeScale(settings->timeScale);
  platform::Application::SetTargetFrameRate(settings->framerate);
  if (!createGameSettings) return;
  settings->Config(ProvideItemRepository(), ProvideCharacterRepository(), ProvideOptionsRepository());
  settings->UpdateGameSettings();
}

void LevelInit::SetUpSound() {
  if (!createAudioPlayer || scene().FindObjectOfType<AudioPlayer>()) return;
  audioplayer = FindAndCreateResource("AudioPlayer");
  if (!audioplayer) return;
  if (auto* sound = audioplayer->GetComponent<SoundManager>()) sound->Init(ProvideOptionsRepository());
  if (auto* player = audioplayer->GetComponent<AudioPlayer>()) player->Init();
}

void LevelInit::SetUpCamera() {
  if (createGameCamera) gameCamera = FindAndCreateResource(cameraResourceName);
}

void LevelInit::SetUpEffects() {
  if (!createExplosionManager || scene().FindObjectOfType<ExplosionManager>()) return;
  explosionManager = FindAndCreateResource("Manager/ExplosionManager");
  if (!explosionManager) return;
  if (auto* manager = explosionManager->GetComponent<ExplosionManager>()) manager->Init();
}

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
  if (auto* shop = shopManager->GetComponent<ShopManager>()) {
    shop->Init(ProvideItemRepository(), ProvideCharacterRepository(), nullptr);
  }
}

void LevelInit::StartMusic() {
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
