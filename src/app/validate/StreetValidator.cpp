/*
 * Checks a player's street folder and returns the problems found, working from the folder itself
 * to its contents. ValidateStreet() stops at once on a bad folder, then looks for the required
 * files, mounts the street and runs CheckFiles(). CheckStreetRules() loads the street through
 * Resources, so it runs last and only while problems_ is still empty. All steps append to
 * problems_, which is reset at the start of each call.
 */
#include <algorithm>

#include "app/validate/ContentValidator.h"
#include "enemies/EnemyWaveData.h"
#include "enemies/PlayerStreets.h"
#include "enemies/StageData.h"
#include "enemies/StreetList.h"
#include "platform/Log.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

// The player-street half of ContentValidator: kept apart so the shipped content's checks stay
// short to read.
namespace app {
namespace {

constexpr const char* kRequiredFiles[] = {"Stage", "StageData", "Waves"};

// A path with a trailing slash has an empty filename: "streets/dock/" is cut to "streets/dock"
// first, which gives "dock".
std::string FolderName(const std::filesystem::path& folder) {
  const auto trimmed = folder.filename().empty() ? folder.parent_path() : folder;
  return trimmed.filename().string();
}

// A root that is no object has no "components" to find and gives false. is_object() must come
// before value(), which throws on other JSON types.
bool HasStageComponent(const nlohmann::json& root) {
  const auto components = root.find("components");
  if (components == root.end() || !components->is_array()) return false;
  return std::any_of(components->begin(), components->end(),
                     [](const nlohmann::json& c) { return c.is_object() && c.value("type", "") == "Stage"; });
}

}  // namespace

std::vector<ContentValidator::Problem> ContentValidator::ValidateStreet(const std::filesystem::path& folder) {
  warnings_ = true;
  problems_.clear();
  reported_.clear();
  filesChecked_ = 0;
  const std::string name = FolderName(folder);
  std::error_code ec;
  // This test comes before is_directory(), which follows links and would accept a link to a
  // folder.
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(folder, ec))) {
    problems_.push_back({folder.string(), "the street's folder is a link; put the street itself there"});
    return problems_;
  }
  if (!std::filesystem::is_directory(folder, ec)) {
    problems_.push_back({folder.string(), "the street's folder does not exist"});
    return problems_;
  }
  // The name becomes part of the mount, the prefix and the resource key below, so it is checked
  // before any of them is made.
  if (!game::PlayerStreets::IsPlainName(name)) {
    problems_.push_back({folder.string(), "a street's folder name holds 1 to 40 letters, digits, - or _"});
    return problems_;
  }
  // The loop does not stop at the first gap, so one run names every missing file.
  for (const char* required : kRequiredFiles) {
    const auto file = folder / (std::string(required) + ".json");
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
      problems_.push_back({file.string(), "missing: a street needs Stage.json, StageData.json and Waves.json"});
    }
  }
  // The street must be mounted before CheckStreetRules() loads it by key.
  platform::Resources::MountStreet(name, folder);
  prefix_ = platform::Resources::kStreetsPrefix + name + "/";
  CheckFiles(folder);
  if (problems_.empty()) CheckStreetRules(folder, game::PlayerStreets::KeyFor(name));
  prefix_.clear();
  return problems_;
}

// A missing Stage component is noted and the check goes on, but missing data or an empty wave
// table ends it, because the wave loop reads through both pointers.
void ContentValidator::CheckStreetRules(const std::filesystem::path& folder, const std::string& key) {
  platform::LogRecorder recorder;
  const auto stage = platform::Resources::LoadPrefab(game::StreetList::StagePath(key));
  if (!stage || !HasStageComponent(stage->root())) {
    problems_.push_back({(folder / "Stage.json").string(), "the stage has no \"Stage\" component"});
  }
  const auto data = platform::Resources::Load<game::StageData>(game::StreetList::DataPath(key));
  const std::string dataFile = (folder / "StageData.json").string();
  if (!data) {
    problems_.push_back({dataFile, "not a stage's data (\"type\": \"StageData\")"});
    return;
  }
  if (!data->waveData || data->waveData->waves.empty()) {
    problems_.push_back({dataFile, "\"waveData\" names no wave table with waves (\"" + key + "/Waves\")"});
    return;
  }
  const std::string wavesFile = (folder / "Waves.json").string();
  const auto& waves = data->waveData->waves;
  for (std::size_t i = 0; i < waves.size(); ++i) {
    const std::string wave = "wave " + std::to_string(i + 1) + ": ";
    // The three tests are independent, so one wave can add three problems. Waves are counted from
    // 1 in the messages: index 0 is "wave 1".
    if (waves[i].enemyCount < 1 || waves[i].enemyCount > game::PlayerStreets::kMaxWaveEnemies) {
      problems_.push_back({wavesFile, wave + "enemyCount " + std::to_string(waves[i].enemyCount) +
                                          " is not from 1 to " + std::to_string(game::PlayerStreets::kMaxWaveEnemies) +
                                          " (the most the enemy pool sends in a wave)"});
    }
    if (waves[i].enemyPrefabs.empty()) problems_.push_back({wavesFile, wave + "no enemy kind the game knows"});
    if (waves[i].bossPrefab.empty()) problems_.push_back({wavesFile, wave + "no boss the game knows"});
  }
  Collect(recorder, wavesFile);
}

}  // namespace app
