#include "app/validate/ContentValidator.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "app/validate/BlowWindUpCheck.h"
#include "app/validate/ContentCrossReferences.h"
#include "app/validate/StagePlacementCheck.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/resources/ObjectBuilder.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "ui/LanguajeManager.h"

namespace app {
namespace {

constexpr const char* kScenesFolder = "Scenes";
constexpr const char* kGameSettingsFile = "GameSettings.json";

std::string ResourcePathOf(const std::filesystem::path& root, const std::filesystem::path& file) {
  // Lexical: the name the game asks for, not where a link under that name leads.
  auto rel = file.lexically_relative(root);
  rel.replace_extension();
  return rel.generic_string();
}

// Loader messages start with "content: <file>: "; the report already names the file.
std::string WithoutFilePrefix(const std::string& message, const std::string& file) {
  const std::string prefix = "content: " + file + ": ";
  return message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message;
}

// A loader message names the file it is about ("content: <file>: ..."), which may be another
// file than the one being checked: a stage's data read while its blueprint is built.
std::optional<std::string> NamedFile(const std::string& message) {
  const std::string prefix = "content: ";
  if (message.rfind(prefix, 0) != 0) return std::nullopt;
  const size_t end = message.find(": ", prefix.size());
  if (end == std::string::npos) return std::nullopt;
  std::string file = message.substr(prefix.size(), end - prefix.size());
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  return file;
}

bool IsLanguageFile(const std::string& path) {
  return path.rfind(game::LanguajeManager::kLabelsPath, 0) == 0 ||
         path.rfind(game::LanguajeManager::kCharactersPath, 0) == 0;
}

bool HasTexts(const std::string& text) {
  game::LanguajeManager::Dictionary dictionary;
  platform::LogRecorder quiet;  // repeated keys are reported by the cross-reference check
  game::LanguajeManager::FillDictionary(text, dictionary, "");
  return !dictionary.empty();
}

bool HasScene(const std::filesystem::path& root) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(root / kScenesFolder, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json") return true;
  }
  return false;
}

}  // namespace

std::vector<ContentValidator::Problem> ContentValidator::Validate(const std::filesystem::path& root) {
  warnings_ = true;
  prefix_.clear();
  if (CheckFolder(root)) {
    CheckFiles(root);
    ContentCrossReferences::Check(root, problems_);
  }
  return problems_;
}

std::vector<ContentValidator::Problem> ContentValidator::CheckLoading(const std::filesystem::path& root) {
  warnings_ = false;
  prefix_.clear();
  if (CheckFolder(root)) CheckFiles(root);
  return problems_;
}

bool ContentValidator::CheckFolder(const std::filesystem::path& root) {
  problems_.clear();
  reported_.clear();
  filesChecked_ = 0;
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    problems_.push_back({root.string(), "the content folder does not exist"});
    return false;
  }
  // An empty folder, or the wrong one, would otherwise pass with nothing checked.
  std::vector<std::string> missing;
  if (!HasScene(root)) missing.push_back("no scene (Scenes/*.json)");
  if (!std::filesystem::is_regular_file(root / kGameSettingsFile, ec))
    missing.push_back("no game settings (GameSettings.json)");
  if (missing.empty()) return true;
  std::string what = missing[0];
  if (missing.size() > 1) what += " and " + missing[1];
  problems_.push_back({root.string(), "not a content folder: " + what});
  return false;
}

void ContentValidator::CheckFiles(const std::filesystem::path& root) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec)) {
    const auto extension = entry.path().extension();
    // Not only regular files: a FIFO, a device or a link under a content name is loaded as the
    // game would load it, and refused the same way.
    if (entry.symlink_status(ec).type() != std::filesystem::file_type::directory &&
        (extension == ".json" || extension == ".txt")) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    if (file.extension() == ".json") {
      CheckJson(root, file);
    } else {
      CheckText(root, file);
    }
  }
  // After every file: a broken stage is then reported by its own file, not by the scene.
  for (const auto& file : files) {
    if (ResourcePathOf(root, file).rfind("Scenes/", 0) == 0 && file.extension() == ".json") CheckPlacements(root, file);
  }
  DropFollowOns(root);
}

// A file that does not load is reported once, by itself: the files that then miss it ("no
// blueprint at "Enemies/Punk"") add nothing.
void ContentValidator::DropFollowOns(const std::filesystem::path& root) {
  std::set<std::string> broken;
  for (const auto& p : problems_) broken.insert(prefix_ + ResourcePathOf(root, p.file));
  std::erase_if(problems_, [this, &broken, &root](const Problem& p) {
    const std::string own = prefix_ + ResourcePathOf(root, p.file);
    return std::any_of(broken.begin(), broken.end(), [&](const std::string& resource) {
      return resource != own && p.message.find('"' + resource + '"') != std::string::npos;
    });
  });
}

void ContentValidator::CheckJson(const std::filesystem::path& root, const std::filesystem::path& file) {
  ++filesChecked_;
  const std::string path = prefix_ + ResourcePathOf(root, file);
  // Everything the loaders log while checking this file is a problem of this file.
  platform::LogRecorder recorder;
  auto json = platform::Resources::LoadJson(path);
  if (json) {
    if (path.rfind("Scenes/", 0) == 0) {
      platform::SceneManager::Build(path.substr(7));
    } else if (json->is_object() && json->contains("type")) {
      platform::Resources::LoadAsset(path);
    } else if (auto prefab = platform::Resources::LoadPrefab(path)) {
      platform::Scene scratch("validation");
      platform::ObjectBuilder builder(scratch);
      builder.BuildPrefab(*prefab, nullptr);
    }
  }
  Collect(recorder, file.string());
  // Only a tree that built is worth timing; a blow nobody can see coming keeps the game from
  // starting, as a file that does not load does.
  const bool built = std::none_of(recorder.entries().begin(), recorder.entries().end(), [](const auto& e) {
    return e.level == platform::Log::Level::Error || e.level == platform::Log::Level::Exception;
  });
  if (json && built) BlowWindUpCheck::Check(*json, file.string(), problems_);
}

void ContentValidator::CheckPlacements(const std::filesystem::path& root, const std::filesystem::path& file) {
  platform::LogRecorder recorder;
  if (auto scene = platform::SceneManager::Build(ResourcePathOf(root, file).substr(7)))
    StagePlacementCheck::Check(*scene);
  Collect(recorder, file.string());
}

void ContentValidator::CheckText(const std::filesystem::path& root, const std::filesystem::path& file) {
  ++filesChecked_;
  platform::LogRecorder recorder;
  const std::string path = prefix_ + ResourcePathOf(root, file);
  const auto text = platform::Resources::LoadText(path);
  Collect(recorder, file.string());
  if (text && IsLanguageFile(path) && !HasTexts(text->text())) {
    problems_.push_back({file.string(), "no key=value line: every text of this language would be missing"});
  }
}

void ContentValidator::Collect(const platform::LogRecorder& recorder, const std::string& file) {
  for (const auto& e : recorder.entries()) {
    if (e.level == platform::Log::Level::Plain) continue;
    if (!warnings_ && e.level == platform::Log::Level::Warning) continue;
    if (!reported_.insert(e.message).second) continue;
    // A problem goes with the file it is in (in a player's street too), whichever file pulled it in.
    const std::string owner = NamedFile(e.message).value_or(file);
    problems_.push_back({owner, WithoutFilePrefix(e.message, owner)});
  }
}

}  // namespace app
