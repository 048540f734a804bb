#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/validate/ContentValidator.h"
#include "platform/resources/NamesUsed.h"

namespace app {

// Names that one content file (or the game's code) uses and another must define: effect names
// and their pools in the explosion manager, sound names and the audio player's lists, text keys
// and every language's files, attack triggers and the animator controller that plays them,
// screen and popup names and the UI resource; and members an object-tree node does not have
// (the builder skips them silently). The code's names come from the lists each game folder
// declares (platform::NamesUsed), so the check works from an installed copy with no sources.
// A file that does not load is skipped here (the validator reports it already).
class ContentCrossReferences {
 public:
  using Problem = ContentValidator::Problem;

  // Appends one problem per unresolved name, naming the file and JSON location (or the code's
  // names list) that uses it.
  static void Check(const std::filesystem::path& root, std::vector<Problem>& problems);
  // The lists of names the game folders declare for their code.
  static const std::vector<const platform::NamesUsed*>& CodeNames();

 private:
  struct Use {
    std::string name;
    std::string file;
    std::string where;  // JSON pointer, or the code's names list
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
  // Parses every JSON file, checks object-tree nodes and collects the names each file uses.
  void ReadFiles(std::vector<Problem>& problems);
  void AddCodeNames(const platform::NamesUsed& names);
  void CheckEffects(std::vector<Problem>& problems) const;
  void CheckSounds(std::vector<Problem>& problems) const;
  void CheckTexts(std::vector<Problem>& problems) const;
  void CheckWindows(std::vector<Problem>& problems) const;
  void CheckTriggers(std::vector<Problem>& problems) const;
  static void Report(const std::vector<Use>& uses, const std::set<std::string>& defined, const std::string& what,
                     std::vector<Problem>& problems);
  void Scan(const std::string& resource, const std::string& file, const nlohmann::json& json);
  void Visit(const nlohmann::json& node, const std::string& pointer, const std::string& file, Blueprint& blueprint);
  std::set<std::string> ControllersOf(const std::string& resource, std::set<std::string>& seen) const;
  std::set<std::string> ControllerParameters(const std::string& controller) const;
  // Every key of |used| must have a text in the language file |resource|.
  void CheckDictionary(const std::vector<Use>& used, const std::string& resource, std::vector<Problem>& problems) const;
  std::string FileOf(const std::string& resource, const char* extension) const;

  std::filesystem::path root_;
  std::string uiResource_ = "UI/SeparatedCanvas";
  std::map<std::string, Blueprint> blueprints_;
  std::map<std::string, nlohmann::json> files_;  // resource path → parsed JSON
  // Screens and popups share one lookup by name (UIManager::GetMenu searches both lists).
  std::vector<Use> effects_, sounds_, music_, labelKeys_, characterKeys_, windows_;
};

}  // namespace app
