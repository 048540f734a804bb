#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace platform {
class LogRecorder;
}

namespace app {

// Loads every file under the content root the way the game would and reports each problem
// with its file: JSON that does not parse or breaks the loader's limits, blueprints and scenes
// that do not build (unknown components, fields of the wrong type or out of range, references
// to objects that are not there, a fighter or enemy placed outside its stage's street), data
// assets that do not load (a stage whose limits are inverted), unknown fields, text resources
// that are not UTF-8; and a folder that holds no game at all.
class ContentValidator {
 public:
  struct Problem {
    std::string file;
    std::string message;
  };

  // Everything --validate-content checks: the folder, every file, the names across files.
  std::vector<Problem> Validate(const std::filesystem::path& root);
  // What keeps the game from starting this content: not a content folder, a file that does not
  // load, or an enemy blow that winds up too briefly to be seen coming. Warnings (unknown
  // fields) and names across files are left to Validate.
  std::vector<Problem> CheckLoading(const std::filesystem::path& root);
  // One player's street folder: its files loaded as "streets/<folder>/..." (and nothing read
  // from outside the folder), then what a street needs to be played.
  std::vector<Problem> ValidateStreet(const std::filesystem::path& folder);
  int filesChecked() const { return filesChecked_; }

 private:
  bool CheckFolder(const std::filesystem::path& root);
  void CheckFiles(const std::filesystem::path& root);
  void CheckJson(const std::filesystem::path& root, const std::filesystem::path& file);
  void CheckText(const std::filesystem::path& root, const std::filesystem::path& file);
  // A fight scene's spawn point and enemies against its stage's street.
  void CheckPlacements(const std::filesystem::path& root, const std::filesystem::path& file);
  void Collect(const platform::LogRecorder& recorder, const std::string& file);
  void DropFollowOns(const std::filesystem::path& root);
  void CheckStreetRules(const std::filesystem::path& folder, const std::string& key);

  std::string prefix_;  // before a file's path under the root: its resource path

  std::vector<Problem> problems_;
  std::set<std::string> reported_;  // a file loaded by many others is reported once
  bool warnings_ = true;
  int filesChecked_ = 0;
};

}  // namespace app
