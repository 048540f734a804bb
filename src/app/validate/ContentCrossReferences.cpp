/*
 * Matches names used in one place against names defined in another by first gathering and then
 * comparing. ReadFiles parses the JSON under the root, and Visit sorts the strings it meets into
 * lists of uses, each kept with its file and JSON pointer; AddCodeNames appends the names from
 * code to the same lists. The CheckX methods then build a set of defined names from the parsed
 * files and pass both sides to Report. They read only what the gathering left in the members, so
 * they have to run after it.
 */
#include "app/validate/ContentCrossReferences.h"

#include <algorithm>

#include "combat/CombatNamesUsed.h"
#include "enemies/EnemiesNamesUsed.h"
#include "flow/FlowNamesUsed.h"
#include "platform/Log.h"
#include "platform/resources/ContentError.h"
#include "platform/resources/ContentParser.h"
#include "ui/LanguajeManager.h"
#include "ui/UiNamesUsed.h"

namespace app {
namespace {

// Both are resource paths in the form that keys files_: relative to the root, forward slashes, no
// extension.
constexpr const char* kExplosionManager = "Manager/ExplosionManager";
constexpr const char* kAudioPlayer = "AudioPlayer";

// The size test must come first: the sizes are unsigned, so for "Hit" against "Effect" the
// subtraction would wrap to a huge position and compare would throw. A string equal to the suffix
// counts as a match.
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Fields naming a pooled effect: HitEffect, BloodEffect, DustEffectLand... shakeEffect names a
// camera shake and EffectOnSpawn a blueprint, not pools.
bool IsEffectField(const std::string& key) {
  if (key == "shakeEffect") return false;
  // The rfind call with position 0 is a prefix test. "DustEffectLand" passes only through it,
  // while "HitEffect" passes by its ending. Both tests are case sensitive.
  return EndsWith(key, "Effect") || key.rfind("DustEffect", 0) == 0;
}

// hitSFX, SFX, useSound, breakSound...: names of the audio player's items.
bool IsSoundField(const std::string& key) { return EndsWith(key, "SFX") || EndsWith(key, "Sound"); }

// An absent member and one that is not a string both come back as "", so callers treat the two
// alike and need only an empty test.
std::string StringOr(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The "name" (or other member) of each record of an array member, wherever in the tree.
void CollectNames(const nlohmann::json& node, const char* arrayKey, const char* nameKey, std::set<std::string>& out) {
  // The walk goes on into the array it has just read, so lists nested inside records are found as
  // well. Names land in a set, so duplicates collapse and lists from different places merge.
  if (node.is_object()) {
    if (auto it = node.find(arrayKey); it != node.end() && it->is_array()) {
      for (const auto& record : *it) {
        if (record.is_object()) {
          if (std::string name = StringOr(record, nameKey); !name.empty()) out.insert(name);
        }
      }
    }
    for (const auto& [key, value] : node.items()) CollectNames(value, arrayKey, nameKey, out);
  } else if (node.is_array()) {
    for (const auto& value : node) CollectNames(value, arrayKey, nameKey, out);
  }
}

// Unlike CollectNames, this goes by the object's own "type" and not by the array that holds it, so
// a pool counts at any depth. One without a poolName defines nothing.
void CollectPoolNames(const nlohmann::json& node, std::set<std::string>& out) {
  if (node.is_object()) {
    if (StringOr(node, "type") == "Pool") {
      if (std::string name = StringOr(node, "poolName"); !name.empty()) out.insert(name);
    }
    for (const auto& [key, value] : node.items()) CollectPoolNames(value, out);
  } else if (node.is_array()) {
    for (const auto& value : node) CollectPoolNames(value, out);
  }
}

// The members an object-tree node may have. The builder ignores any other, so a misspelt
// "childern" or a field put beside "components" instead of inside one is silently lost.
bool IsNodeMember(const std::string& key) {
  // This list serves two purposes: CheckNode reports members outside it, and ReadFiles takes an
  // untyped file outside Scenes for a blueprint when at least one top-level member is in it. A
  // change here affects both.
  static const std::set<std::string> kMembers = {"name",      "tag",        "layer",    "active",
                                                 "transform", "components", "children", "prefab"};
  return kMembers.count(key) > 0;
}

// Recursion follows "children" only; what lies inside "components" or "transform" is not judged
// here. The pointer grows with each level, so the first child of a scene's third object is
// "/objects/2/children/0".
void CheckNode(const nlohmann::json& node, const std::string& pointer, const std::string& file,
               std::vector<ContentValidator::Problem>& problems) {
  if (!node.is_object()) return;  // the builder reports nodes of the wrong kind
  for (const auto& [key, value] : node.items()) {
    if (IsNodeMember(key)) continue;
    // The root of a blueprint has an empty pointer, which is printed as "/" so that the message
    // still shows a place.
    std::string message =
        "at " + (pointer.empty() ? std::string("/") : pointer) + ": unknown member \"" + key + "\" for an object node";
    problems.push_back({file, message});
  }
  if (auto children = node.find("children"); children != node.end() && children->is_array()) {
    for (size_t i = 0; i < children->size(); ++i) {
      CheckNode((*children)[i], pointer + "/children/" + std::to_string(i), file, problems);
    }
  }
}

}  // namespace

const std::vector<const platform::NamesUsed*>& ContentCrossReferences::CodeNames() {
  // Every game folder whose code passes names to content lookups.
  static const std::vector<const platform::NamesUsed*> kLists = {&game::kCombatNamesUsed, &game::kEnemiesNamesUsed,
                                                                 &game::kFlowNamesUsed, &game::kUiNamesUsed};
  return kLists;
}

// Each call works on a fresh instance, so names gathered from one root cannot leak into the check
// of another.
void ContentCrossReferences::Check(const std::filesystem::path& root, std::vector<Problem>& problems) {
  ContentCrossReferences references(root);
  references.Run(problems);
}

// The extension is appended as text, not set with replace_extension, so a dot within a resource
// name survives: "UI/v1.2" with ".json" gives "UI/v1.2.json" under the root.
std::string ContentCrossReferences::FileOf(const std::string& resource, const char* extension) const {
  return (root_ / (resource + extension)).string();
}

// The order matters: ReadFiles also sets uiResource_ and fills blueprints_ and files_, and the
// code's names must be in the lists before the checks compare them. A root that is not a directory
// adds no problem here.
void ContentCrossReferences::Run(std::vector<Problem>& problems) {
  std::error_code ec;
  if (!std::filesystem::is_directory(root_, ec)) return;
  ReadFiles(problems);
  for (const platform::NamesUsed* names : CodeNames()) AddCodeNames(*names);
  CheckEffects(problems);
  CheckSounds(problems);
  CheckTexts(problems);
  CheckWindows(problems);
  CheckTriggers(problems);
}

void ContentCrossReferences::ReadFiles(std::vector<Problem>& problems) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory iteration has no specified order. Sorting keeps the order of problems stable, and
  // also settles which file's LevelInit is visited last and so decides uiResource_.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    nlohmann::json json;
    try {
      json = platform::ContentParser::ParseFile(file, root_);
    } catch (const platform::ContentError&) {
      continue;  // reported by the validator as a file that does not load
    }
    // Turns a file into the name content uses for it: "<root>/UI/Menu.json" becomes "UI/Menu".
    // generic_string gives forward slashes on every platform, which the "Scenes/" test and the
    // lookups in files_ rely on.
    auto rel = file.lexically_relative(root_);
    rel.replace_extension();
    const std::string resource = rel.generic_string();
    if (resource.rfind("Scenes/", 0) == 0) {
      // A scene is not a node itself; its nodes sit in "objects", so its other top-level members
      // are not compared with the node members. Outside Scenes, a file with a top-level "type" is
      // not checked as a node either.
      if (auto objects = json.find("objects"); json.is_object() && objects != json.end() && objects->is_array()) {
        for (size_t i = 0; i < objects->size(); ++i)
          CheckNode((*objects)[i], "/objects/" + std::to_string(i), file.string(), problems);
      }
    } else if (json.is_object() && !json.contains("type") &&
               std::any_of(json.items().begin(), json.items().end(),
                           [](const auto& m) { return IsNodeMember(m.key()); })) {
      // Only files that are blueprints: settings files such as BuildSettings are plain JSON.
      CheckNode(json, "", file.string(), problems);
    }
    // Every parsed file is scanned, not only blueprints and scenes, since any of them may use
    // names. This has to come before the move below, which leaves json without its content.
    Scan(resource, file.string(), json);
    files_[resource] = std::move(json);
  }
}

void ContentCrossReferences::AddCodeNames(const platform::NamesUsed& names) {
  // Code has no JSON pointer, so the file is the one the list says it is declared in and the place
  // is a fixed phrase. From here on these uses are treated exactly like those from content.
  const auto add = [&names](const std::vector<std::string>& from, std::vector<Use>& to) {
    for (const std::string& name : from) to.push_back({name, names.declaredIn, "the names the code uses"});
  };
  add(names.effects, effects_);
  add(names.labelKeys, labelKeys_);
  add(names.characterKeys, characterKeys_);
  add(names.windows, windows_);
  add(names.sounds, sounds_);
}

void ContentCrossReferences::Report(const std::vector<Use>& uses, const std::set<std::string>& defined,
                                    const std::string& what, std::vector<Problem>& problems) {
  // One problem is added per use, not per name: a missing name used in three places gives three
  // entries, each with its own location.
  for (const Use& use : uses) {
    if (defined.count(use.name)) continue;
    problems.push_back({use.file, "at " + use.where + ": " + what + " \"" + use.name + "\""});
  }
}

// Without a parsed manager the pool set stays empty, so Report lists each effect use in addition
// to the problem about the file. If nothing uses an effect, a missing manager is no problem.
void ContentCrossReferences::CheckEffects(std::vector<Problem>& problems) const {
  std::set<std::string> pools;
  if (auto it = files_.find(kExplosionManager); it != files_.end()) {
    CollectPoolNames(it->second, pools);
  } else if (!effects_.empty()) {
    problems.push_back({FileOf(kExplosionManager, ".json"), "missing, but content and code spawn effects by name"});
  }
  Report(effects_, pools, "no pool in " + FileOf(kExplosionManager, ".json") + " for the effect", problems);
}

// The two lists are kept apart: a LevelMusic name must be in MainThemesList, and finding it in
// AudioList does not count. Likewise a theme does not satisfy a sound field.
void ContentCrossReferences::CheckSounds(std::vector<Problem>& problems) const {
  std::set<std::string> sounds, themes;
  if (auto it = files_.find(kAudioPlayer); it != files_.end()) {
    CollectNames(it->second, "AudioList", "name", sounds);
    CollectNames(it->second, "MainThemesList", "name", themes);
  } else if (!sounds_.empty() || !music_.empty()) {
    problems.push_back({FileOf(kAudioPlayer, ".json"), "missing, but content plays sounds by name"});
  }
  Report(sounds_, sounds, "no item in " + FileOf(kAudioPlayer, ".json") + " for the sound", problems);
  Report(music_, themes, "no theme in " + FileOf(kAudioPlayer, ".json") + " for the music", problems);
}

// Each language is checked on its own, so a key missing from two languages is reported twice. A
// dictionary nobody uses keys from is skipped, which means its file may be absent.
void ContentCrossReferences::CheckTexts(std::vector<Problem>& problems) const {
  for (const std::string& language : game::LanguajeManager::AvailableLanguajes(root_)) {
    const std::string labels = std::string(game::LanguajeManager::kLabelsPath) + language;
    const std::string characters = std::string(game::LanguajeManager::kCharactersPath) + language;
    if (!labelKeys_.empty()) CheckDictionary(labelKeys_, labels, problems);
    if (!characterKeys_.empty()) CheckDictionary(characterKeys_, characters, problems);
  }
}

void ContentCrossReferences::CheckWindows(std::vector<Problem>& problems) const {
  std::set<std::string> windows;
  // uiResource_ is the default from the header unless a LevelInit named another; with several, the
  // last one visited wins.
  if (auto it = files_.find(uiResource_); it != files_.end()) {
    CollectNames(it->second, "UIMenus", "UI_Name", windows);
    CollectNames(it->second, "UIPopus", "UI_Name", windows);
  } else if (!windows_.empty()) {
    problems.push_back({FileOf(uiResource_, ".json"), "missing, but screens and popups are looked up by name"});
  }
  Report(windows_, windows, "no screen or popup in " + FileOf(uiResource_, ".json") + " named", problems);
}

void ContentCrossReferences::CheckTriggers(std::vector<Problem>& problems) const {
  // Weapons carry attack records but no animator: the fighter holding them plays the triggers.
  std::set<std::string> fighterControllers;
  for (const auto& [resource, blueprint] : blueprints_) {
    if (blueprint.tag != "Player") continue;
    // The seen set must be new for each blueprint. If it were shared, a nested blueprint already
    // walked for one fighter would yield no controllers for the next.
    std::set<std::string> seen;
    for (const auto& c : ControllersOf(resource, seen)) fighterControllers.insert(c);
  }
  for (const auto& [resource, blueprint] : blueprints_) {
    if (blueprint.triggers.empty()) continue;
    std::set<std::string> seen;
    std::set<std::string> controllers = ControllersOf(resource, seen);
    // The fighters' controllers are only a fallback. A blueprint with an animator of its own, or
    // in one it nests, is checked against those controllers alone.
    if (controllers.empty()) controllers = fighterControllers;
    if (controllers.empty()) {
      problems.push_back({blueprint.triggers.front().file,
                          "attack triggers, but no animator controller in this blueprint or on a fighter plays them"});
      continue;
    }
    // Every controller has to have every trigger. With controllers A and B and a trigger "Punch"
    // that only A defines, one problem is added for B.
    for (const std::string& controller : controllers) {
      if (!files_.count(controller)) continue;  // a missing asset is reported where it is referenced
      Report(blueprint.triggers, ControllerParameters(controller),
             "the animator controller " + FileOf(controller, ".json") + " has no trigger parameter", problems);
    }
  }
}

void ContentCrossReferences::Scan(const std::string& resource, const std::string& file, const nlohmann::json& json) {
  Blueprint blueprint;
  // Only the root's tag is kept, so a "Player" tag on a child does not make the blueprint a
  // fighter in CheckTriggers.
  if (json.is_object()) blueprint.tag = StringOr(json, "tag");
  Visit(json, "", file, blueprint);
  blueprints_[resource] = std::move(blueprint);
}

// Walks the whole tree depth first. Object types that need several members read together are
// handled first, then string members are sorted by their key alone.
void ContentCrossReferences::Visit(const nlohmann::json& node, const std::string& pointer, const std::string& file,
                                   Blueprint& blueprint) {
  if (node.is_array()) {
    for (size_t i = 0; i < node.size(); ++i) Visit(node[i], pointer + "/" + std::to_string(i), file, blueprint);
    return;
  }
  // Strings are classified by the object member that holds them, so one that is an array element
  // has no key and ends here.
  if (!node.is_object()) return;
  const std::string type = StringOr(node, "type");
  if (type == "Animator") {
    if (std::string controller = StringOr(node, "controller"); !controller.empty())
      blueprint.controllers.insert(controller);
  } else if (type == "LocalizedText") {
    if (std::string key = StringOr(node, "key"); !key.empty()) {
      const auto characters = node.find("characters");
      const bool isCharacter = characters != node.end() && characters->is_boolean() && characters->get<bool>();
      (isCharacter ? characterKeys_ : labelKeys_).push_back({key, file, pointer + "/key"});
    }
  } else if (type == "LevelInit") {
    if (std::string ui = StringOr(node, "uiResourceLocation"); !ui.empty()) uiResource_ = ui;
  }
  // Nested blueprints are only noted by name, at whatever depth they appear. Their own files may
  // not have been scanned yet, so ControllersOf follows the names later.
  if (std::string nested = StringOr(node, "prefab"); !nested.empty()) blueprint.nested.insert(nested);
  for (const auto& [key, value] : node.items()) {
    // "/" separates the tokens of a JSON pointer, so a key containing it must be escaped to stay a
    // single token.
    const std::string at = pointer + "/" + platform::ContentParser::EscapePointerToken(key);
    if (value.is_string()) {
      const std::string name = value.get<std::string>();
      if (name.empty()) continue;  // an empty name is "none" everywhere these fields are read
      // The first matching test wins, so a string goes to at most one list. Triggers go to the
      // blueprint and not to a shared list, because the controllers that must define them depend
      // on the blueprint.
      if (IsEffectField(key))
        effects_.push_back({name, file, at});
      else if (IsSoundField(key))
        sounds_.push_back({name, file, at});
      else if (key == "LevelMusic")
        music_.push_back({name, file, at});
      else if (key == "animTrigger")
        blueprint.triggers.push_back({name, file, at});
      else if (key == "showMenuAtStart")
        windows_.push_back({name, file, at});
    } else {
      Visit(value, at, file, blueprint);
    }
  }
}

// Returns the union of a blueprint's own controllers and those of everything it nests. If A nests
// B and B nests A, the second visit to A returns an empty set and the result is still the
// controllers of both. An unknown resource gives an empty set.
std::set<std::string> ContentCrossReferences::ControllersOf(const std::string& resource,
                                                            std::set<std::string>& seen) const {
  std::set<std::string> out;
  if (!seen.insert(resource).second) return out;  // nested blueprints that loop
  auto it = blueprints_.find(resource);
  if (it == blueprints_.end()) return out;
  out = it->second.controllers;
  for (const std::string& nested : it->second.nested) {
    for (const auto& c : ControllersOf(nested, seen)) out.insert(c);
  }
  return out;
}

std::set<std::string> ContentCrossReferences::ControllerParameters(const std::string& controller) const {
  std::set<std::string> triggers;
  auto it = files_.find(controller);
  if (it == files_.end() || !it->second.is_object()) return triggers;
  auto parameters = it->second.find("parameters");
  if (parameters == it->second.end() || !parameters->is_array()) return triggers;
  for (const auto& p : *parameters) {
    // Parameters of other kinds do not count, even under the right name. A trigger without a name
    // adds "", which matches nothing because Visit skips empty names.
    if (p.is_object() && StringOr(p, "kind") == "Trigger") triggers.insert(StringOr(p, "name"));
  }
  return triggers;
}

void ContentCrossReferences::CheckDictionary(const std::vector<Use>& used, const std::string& resource,
                                             std::vector<Problem>& problems) const {
  const std::string file = FileOf(resource, ".txt");
  std::string text;
  try {
    text = platform::ContentParser::ReadText(file, root_);
  } catch (const platform::ContentError&) {
    std::error_code ec;
    // A file that is there but does not load is the validator's to report, once.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
      problems.push_back({file, "missing, but content and code use its text keys"});
    }
    return;
  }
  game::LanguajeManager::Dictionary dictionary;
  {
    platform::LogRecorder quiet;  // repeated keys are the language test's business, not this check's
    game::LanguajeManager::FillDictionary(text, dictionary, file);
  }
  if (dictionary.empty()) return;  // a language file without texts is the validator's to report, once
  std::set<std::string> keys;
  for (const auto& [key, value] : dictionary) keys.insert(key);
  Report(used, keys, "no text in " + file + " for the key", problems);
}

}  // namespace app
