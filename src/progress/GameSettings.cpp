#include "progress/GameSettings.h"

#include "platform/Log.h"
#include "platform/resources/FieldReader.h"

namespace game {

void GameSettings::Deserialize(platform::FieldReader& fields) {
  // 0 would start the game paused for good; far above 10 the physics steps cannot keep up.
  fields.Read("timeScale", timeScale, platform::Range::AboveUpTo(0.0, kMaxTimeScale));
  fields.Read("framerate", framerate);
  fields.Read("showFPSCounter", showFPSCounter);
  fields.Read("MusicVolume", MusicVolume);
  fields.Read("SFXVolume", SFXVolume);
  fields.Read("gameVersion", gameVersion);
}

void GameSettings::Config(std::shared_ptr<ItemRepository> itemRepository,
                          std::shared_ptr<CharacterRepository> characterRepository,
                          std::shared_ptr<OptionRepository> optionRepository) {
  settingsChecker = std::make_unique<GameSettingsChecker>(itemRepository, characterRepository);
  settingsCreator = std::make_unique<GameSettingsCreator>(std::move(itemRepository), std::move(characterRepository),
                                                          std::move(optionRepository));
}

void GameSettings::UpdateGameSettings() {
  if (gameVersion != DataVersion) return;
  if (!settingsChecker || !settingsCreator) {
    platform::Log::Warning("GameSettings: the first-run check needs Config() first; nothing was checked.");
    return;
  }
  settingsCreator->KeepDamagedRecordsAside();
  if (ExistsDefaultData()) return;
  // Not CreateDefaultGameData(): rewriting all three records because one of them
  // is damaged would wipe the player's coins, items and options.
  settingsCreator->CreateMissingRecords();
}

bool GameSettings::ExistsDefaultData() { return settingsChecker && settingsChecker->ExistsGameData(); }

void GameSettings::CreateDefaultGameData() {
  if (settingsCreator) settingsCreator->Create();
}

}  // namespace game
