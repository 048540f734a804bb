#pragma once
#include <memory>
#include <optional>
#include <string>

#include "effects/ExplosionManagerGateway.h"
#include "platform/Component.h"

namespace platform {
class GameObject;
}

namespace game {

class CameraEffects;
class MyPlayer;
class ConfirmationPopup;
class ShopManager;
class PlayerSpawnPoint;
class UIManager;
class GameSettings;
class ItemRepository;
class CharacterRepository;
class OptionRepository;

// Brings up a scene's managers in a fixed order, each from a resource path, and wires them.
// Each switch asks for one manager; a manager the scene already holds is not created again.
class LevelInit : public platform::Component {
 public:
  std::string LevelMusic = "Music";
  std::string showMenuAtStart;
  bool playMusic = true;
  bool createGameSettings = false;
  bool createInputManager = false;
  bool createUI = false;
  bool createAudioPlayer = false;
  bool createGameManager = false;
  bool createPlayer = false;
  bool createLanguajeManager = false;
  bool createShopManager = false;
  bool createExplosionManager = false;
  bool createAdManager = false;
  bool createAnalytics = false;
  bool createGameCamera = false;
  // Lend the chosen difficulty's starting kit to the fighter (fights, not the training yard).
  bool lendDifficultyKit = false;
  std::string cameraResourceName;
  std::string uiResourceLocation = "UI/SeparatedCanvas";
  std::string stageToLoad;

  // What the set-up created (or, for the settings and the spawn point, found).
  platform::GameObject* audioplayer = nullptr;
  std::shared_ptr<GameSettings> settings;
  platform::GameObject* languajeManager = nullptr;
  platform::GameObject* shopManager = nullptr;
  platform::GameObject* uiManager = nullptr;
  platform::GameObject* inputManager = nullptr;
  platform::GameObject* explosionManager = nullptr;
  platform::GameObject* adManager = nullptr;
  platform::GameObject* gameCamera = nullptr;
  PlayerSpawnPoint* playerSpawner = nullptr;

  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  void OnDestroy() override;

  platform::GameObject* FindAndCreateResource(const std::string& resourceName);
  static std::shared_ptr<OptionRepository> ProvideOptionsRepository();
  static std::shared_ptr<ItemRepository> ProvideItemRepository();
  static std::shared_ptr<CharacterRepository> ProvideCharacterRepository();
  // Nothing when effects are off; each call makes a new gateway.
  std::optional<ExplosionManagerGateway> ProvideExplosionManagerGateway() const;
  CameraEffects* ProvideCameraEffects() const;
  // The window manager's menu or popup of that name.
  platform::GameObject* ProvidePopup(const std::string& popupName) const;
  static void ResetStatics();

 private:
  UIManager* WindowManager() const;
  void SetUpSettings();
  void SetUpTexts();
  void SetUpSound();
  void SetUpInput();
  void SetUpUserInterface();
  void RestoreChosenFighter();
  void SetUpAds();
  void SetUpCamera();
  void SetUpEffects();
  void SetUpPlayer();
  void LendStartingItems(MyPlayer* player);
  void SetUpGameManager();
  void SetUpShop();
  void TellSettingsWriteProblems();
  void WireShopWindows(ShopManager& shop);
  ConfirmationPopup* ProvideConfirmationPopup(const std::string& popupName) const;
  void ShowFirstMenu();
  void StartMusic();
  void SetUpAnalytics();

  static std::shared_ptr<OptionRepository>& SharedOptions();
};

}  // namespace game
