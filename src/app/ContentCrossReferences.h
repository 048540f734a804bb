#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ContentValidator.h"

namespace app {

// Names that one content file (or the game's code) uses and another must define: effect names
// and their pools in the explosion manager, sound names and the audio player's lists, text keys
// and both language files, attack triggers and the animator controller that plays them, screen
// and popup names and the UI resource; and members an object-tree node does not have (the
// builder skips them silently). Each file is read as plain JSON, so a file that does not
// parse is skipped here (the validator reports it already). When the game's source tree sits
// beside the content folder (a developer checkout), the names the code passes are checked too.
class ContentCrossReferences {
 public:
  using Problem = ContentValidator::Problem;

  // Appends one problem per unresolved name, naming the file and JSON location (or source line)
  // that uses it.
  static void Check(const std::filesystem::path& root, std::vector<Problem>& problems);

 private:
  struct Use {
    std::string name;
    std::string file;
    std::string where;  // JSON pointer, or "line N" in a source file
  };
  // Per blueprint: its root tag, the controllers of its animators, the blueprints it nests and
  // the attack triggers its records ask for.
  struct Blueprint {
    std::string tag;
    std::set<std::string> controllers;
    std::set<std::string> nested;
    std::vector<Use> triggers;
  };

  explicit ContentCrossReferences(std::filesystem::path root) : root_(std::move(root)) {}
  void Run(std::vector<Problem>& problems);
  void Scan(const std::string& resource, const std::string& file, const nlohmann::json& json);
  void Visit(const nlohmann::json& node, const std::string& pointer, const std::string& file, Blueprint& blueprint);
  void ScanSources(const std::filesystem::path& sourceRoot);
  std::set<std::string> ControllersOf(const std::string& resource, std::set<std::string>& seen) const;
  std::set<std::string> ControllerParameters(const std::string& controller) const;
  std::set<std::string> Dictionary(const std::string& resource, std::vector<Problem>& problems) const;
  std::string FileOf(const std::string& resource, const char* extension) const;

  std::filesystem::path root_;
  std::string uiResource_ = "UI/SeparatedCanvas";
  std::map<std::string, Blueprint> blueprints_;
  std::map<std::string, nlohmann::json> files_;  // resource path → parsed JSON
  // Screens and popups share one lookup by name (UIManager::GetMenu searches both lists).
  std::vector<Use> effects_, sounds_, music_, labelKeys_, characterKeys_, windows_;
};

}  // namespace app
