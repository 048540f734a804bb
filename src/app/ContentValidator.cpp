/*
 * Checks content by loading it and listening to what the loaders log. Validate collects the JSON
 * files, sends them one by one through CheckJson, then lets ContentCrossReferences add the names
 * that do not resolve between files. The problems gather in one member list, which is emptied at
 * the start of each call.
 */
#include "app/ContentValidator.h"

#include <algorithm>

#include "app/ContentCrossReferences.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/resources/ObjectBuilder.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace app {
namespace {

// Gives the name the loaders use: "Scenes/Street.json" under the root becomes "Scenes/Street".
// Forward slashes on every platform keep the prefix test in CheckJson working.
std::string ResourcePathOf(const std::filesystem::path& root, const std::filesystem::path& file) {
  auto rel = std::filesystem::relative(file, root);
  rel.replace_extension();
  return rel.generic_string();
}

// Loader messages start with "content: <file>: "; the report already names the file.
std::string WithoutFilePrefix(const std::string& message, const std::string& file) {
  const std::string prefix = "content: " + file + ": ";
  return message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message;
}

}  // namespace

std::vector<ContentValidator::Problem> ContentValidator::Validate(const std::filesystem::path& root) {
  problems_.clear();
  filesChecked_ = 0;
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    problems_.push_back({root.string(), "the content folder does not exist"});
    return problems_;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory iteration has no defined order; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) CheckJson(root, file);
  ContentCrossReferences::Check(root, problems_);
  return problems_;
}

// Picks the loader by the file's place and shape: a scene by its folder, a data asset by its
// "type" key, anything else as a prefab. The loaders get no root, so root has to be the folder
// Resources reads from.
void ContentValidator::CheckJson(const std::filesystem::path& root, const std::filesystem::path& file) {
  ++filesChecked_;
  const std::string path = ResourcePathOf(root, file);
  const std::string fileName = file.string();
  // Everything the loaders log while checking this file is a problem of this file.
  platform::LogRecorder recorder;
  auto json = platform::Resources::LoadJson(path);
  if (json) {
    if (path.rfind("Scenes/", 0) == 0) {
      // Drops the seven characters of "Scenes/", as Build takes the bare scene name. The result is
      // not needed, only what gets logged.
      platform::SceneManager::Build(path.substr(7));
    } else if (json->is_object() && json->contains("type")) {
      platform::Resources::LoadAsset(path);
    } else if (auto prefab = platform::Resources::LoadPrefab(path)) {
      platform::Scene scratch("validation");
      platform::ObjectBuilder builder(scratch);
      builder.BuildPrefab(*prefab, nullptr);
    }
  }
  for (const auto& e : recorder.entries()) {
    if (e.level == platform::Log::Level::Plain) continue;
    problems_.push_back({fileName, WithoutFilePrefix(e.message, fileName)});
  }
}

}  // namespace app
