#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/resources/Asset.h"
#include "progress/CharacterRepository.h"
#include "progress/GameSettingsChecker.h"
#include "progress/GameSettingsCreator.h"
#include "progress/ItemRepository.h"
#include "progress/OptionRepository.h"

namespace game {

// The authored settings record (content "GameSettings"): process-wide tuning and
// the data version that allows the first-run records to be created.
class GameSettings : public platform::Asset {
 public:
  static constexpr const char* ResourcePath = "GameSettings";
  // First-run data is only written for this data version.
  static constexpr std::string_view DataVersion = "1.0.5";

  static constexpr double kMaxTimeScale = 10.0;
  float timeScale = 1.0f;
  int framerate = 60;
  bool showFPSCounter = false;
  float MusicVolume = 0.7f;
  float SFXVolume = 0.9f;
  std::string gameVersion = std::string(DataVersion);
  std::unique_ptr<GameSettingsChecker> settingsChecker;
  std::unique_ptr<GameSettingsCreator> settingsCreator;

  void Deserialize(platform::FieldReader& fields) override;

  void Config(std::shared_ptr<ItemRepository> itemRepository, std::shared_ptr<CharacterRepository> characterRepository,
              std::shared_ptr<OptionRepository> optionRepository);
  // The first-run check, run at every level start.
  void UpdateGameSettings();
  bool ExistsDefaultData();
  // Overwrites all three records with the defaults.
  void CreateDefaultGameData();
};

}  // namespace game
