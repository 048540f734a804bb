#include "progress/PlayerPreferences.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/Log.h"
#include "platform/input/KeyCode.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/ConfigDirectory.h"
#include "platform/storage/GuardedFile.h"
#include "progress/ContentLanguages.h"

namespace game {
namespace {

using Json = PlayerPreferences::Json;

// Each reader returns false for a value it cannot use; the caller keeps the default.
bool ReadDifficulty(const Json& value, Difficulty& out) {
  if (!value.is_string()) return false;
  const auto parsed = DifficultyFromName(value.get<std::string>());
  if (parsed) out = *parsed;
  return parsed.has_value();
}

bool ReadBool(const Json& value, bool& out) {
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
  return true;
}

bool ReadInt(const Json& value, int min, int max, int& out) {
  if (!value.is_number_integer()) return false;
  const auto number = value.get<long long>();
  if (number < min || number > max) return false;
  out = static_cast<int>(number);
  return true;
}

bool ReadVolume(const Json& value, std::optional<float>& out) {
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  if (!std::isfinite(number) || number < 0.0 || number > 1.0) return false;
  out = static_cast<float>(number);
  return true;
}

// Only the languages the content has texts for; another name would silently read English.
bool ReadLanguage(const Json& value, std::string& out) {
  if (!value.is_string()) return false;
  const auto name = value.get<std::string>();
  const auto available = ContentLanguages::Available();
  if (std::find(available.begin(), available.end(), name) == available.end()) return false;
  out = name;
  return true;
}

// Keeps each valid key of each action; a key already bound to an earlier action is a
// conflict and is dropped from the later one.
void ReadBindings(const Json& value, const std::string& where, bool padOnly, PlayerPreferences::Bindings& out,
                  std::vector<std::string>& bad) {
  if (!value.is_object()) {
    bad.push_back(where);
    return;
  }
  std::set<platform::KeyCode> used;
  for (const auto& [action, keys] : value.items()) {
    const std::string actionWhere = where + "." + action;
    if (!keys.is_array()) {
      bad.push_back(actionWhere);
      continue;
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const auto code =
          keys[i].is_string() ? platform::KeyCodeFromName(keys[i].get<std::string>()) : platform::KeyCode::None;
      const bool usable =
          code != platform::KeyCode::None && platform::IsJoystickButton(code) == padOnly && used.insert(code).second;
      if (usable) {
        names.push_back(keys[i].get<std::string>());
      } else {
        bad.push_back(actionWhere + "[" + std::to_string(i) + "]");
      }
    }
    // An empty list is the player's choice to leave the action without a key.
    if (!names.empty() || keys.empty()) out[action] = std::move(names);
  }
}

Json BindingsJson(const PlayerPreferences::Bindings& bindings) {
  Json json = Json::object();
  for (const auto& [action, keys] : bindings) json[action] = keys;
  return json;
}

void ReadWindow(const Json& value, PlayerPreferences& settings, std::vector<std::string>& bad) {
  if (!value.is_object()) {
    bad.push_back("window");
    return;
  }
  for (const auto& [key, member] : value.items()) {
    bool ok = false;
    if (key == "width") {
      ok = ReadInt(member, PlayerPreferences::MinWindowSide, PlayerPreferences::MaxWindowSide, settings.windowWidth);
    } else if (key == "height") {
      ok = ReadInt(member, PlayerPreferences::MinWindowSide, PlayerPreferences::MaxWindowSide, settings.windowHeight);
    } else if (key == "fullscreen") {
      ok = ReadBool(member, settings.fullscreen);
    }
    if (!ok) bad.push_back("window." + key);
  }
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

Json PlayerPreferences::ToJson() const {
  Json json = Json::object();
  json["difficulty"] = DifficultyName(difficulty);
  json["fighter"] = fighter;
  if (musicVolume) json["musicVolume"] = *musicVolume;
  if (sfxVolume) json["sfxVolume"] = *sfxVolume;
  if (!language.empty()) json["language"] = language;
  json["screenShake"] = screenShake;
  json["rumble"] = rumble;
  json["vsync"] = vsync;
  json["window"] = {{"width", windowWidth}, {"height", windowHeight}, {"fullscreen", fullscreen}};
  if (!keyBindings.empty()) json["keyBindings"] = BindingsJson(keyBindings);
  if (!padBindings.empty()) json["padBindings"] = BindingsJson(padBindings);
  json["keysJumpAndCrouch"] = keysJumpAndCrouch;
  return json;
}

PlayerPreferences PlayerPreferences::FromJson(const Json& json, std::vector<std::string>& badEntries) {
  PlayerPreferences settings;
  if (!json.is_object()) {
    badEntries.push_back("(the whole file is not an object)");
    return settings;
  }
  for (const auto& [key, value] : json.items()) {
    bool ok = true;
    if (key == "difficulty") {
      ok = ReadDifficulty(value, settings.difficulty);
    } else if (key == "fighter") {
      ok = ReadInt(value, 0, 1 << 30, settings.fighter);
    } else if (key == "musicVolume") {
      ok = ReadVolume(value, settings.musicVolume);
    } else if (key == "sfxVolume") {
      ok = ReadVolume(value, settings.sfxVolume);
    } else if (key == "language") {
      ok = ReadLanguage(value, settings.language);
    } else if (key == "screenShake") {
      ok = ReadBool(value, settings.screenShake);
    } else if (key == "rumble") {
      ok = ReadBool(value, settings.rumble);
    } else if (key == "vsync") {
      ok = ReadBool(value, settings.vsync);
    } else if (key == "window") {
      ReadWindow(value, settings, badEntries);
    } else if (key == "keyBindings") {
      ReadBindings(value, key, false, settings.keyBindings, badEntries);
    } else if (key == "padBindings") {
      ReadBindings(value, key, true, settings.padBindings, badEntries);
    } else if (key == "keysJumpAndCrouch") {
      ok = ReadBool(value, settings.keysJumpAndCrouch);
    } else {
      ok = false;  // unknown: dropped, and named so a typo is found
    }
    if (!ok) badEntries.push_back(key);
  }
  return settings;
}

PlayerPreferences& PlayerPreferences::Current() {
  static PlayerPreferences settings;
  return settings;
}

std::filesystem::path& PlayerPreferences::OpenedFile() {
  static std::filesystem::path path;
  return path;
}

const std::filesystem::path& PlayerPreferences::OpenedPath() { return OpenedFile(); }

std::filesystem::path PlayerPreferences::DefaultPath() {
  const auto folder = platform::ConfigDirectory::Resolve();
  return folder.empty() ? std::filesystem::path() : folder / FileName;
}

void PlayerPreferences::Open(const std::filesystem::path& path) {
  OpenedFile() = path;
  DifficultyOverride().reset();
  Current() = PlayerPreferences();
  if (path.empty()) return;
  platform::AtomicFile::RemoveStaleTemporary(path);
  std::string text;
  std::string error;
  const auto outcome = platform::GuardedFile::Read(path, {}, MaxFileBytes, text, error);
  if (outcome == platform::GuardedFile::Outcome::Missing) return;  // first run: defaults
  if (outcome == platform::GuardedFile::Outcome::Refused) return MoveAside(path, error);

  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::exception& e) {
    return MoveAside(path, e.what());
  }
  std::vector<std::string> bad;
  Current() = FromJson(json, bad);
  if (!bad.empty()) {
    platform::Log::Warning("The settings file " + path.string() + " has entries that cannot be used: " +
                           JoinNames(bad) + "; their defaults are used, the rest is kept");
  }
}

// The player's file is kept, never written over: the next save starts a fresh one. A link is
// moved, not what it points at.
void PlayerPreferences::MoveAside(const std::filesystem::path& path, const std::string& why) {
  const auto aside = path.string() + ".bad";
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  platform::Log::Warning("The settings file " + path.string() + " cannot be read (" + why + "); using the defaults" +
                         (ec ? "" : ", the file is kept as " + aside));
}

std::optional<PlayerPreferences::RunOverride>& PlayerPreferences::DifficultyOverride() {
  static std::optional<RunOverride> runOverride;
  return runOverride;
}

void PlayerPreferences::OverrideDifficultyForRun(Difficulty difficulty) {
  DifficultyOverride() = RunOverride{difficulty, Current().difficulty};
  Current().difficulty = difficulty;
}

bool PlayerPreferences::Save() {
  const auto& path = OpenedFile();
  if (path.empty()) return true;
  Json json = Current().ToJson();
  auto& runOverride = DifficultyOverride();
  if (runOverride && runOverride->played == Current().difficulty) {
    json["difficulty"] = DifficultyName(runOverride->stored);
  } else {
    runOverride.reset();  // the player chose again: that choice is theirs to keep
  }
  std::string error;
  if (platform::AtomicFile::Write(path, json.dump(2) + "\n", error)) return true;
  platform::Log::Warning("The settings file " + path.string() + " cannot be written: " + error);
  WriteProblems().pending = true;
  TellWriteProblem();
  return false;
}

PlayerPreferences::WriteProblem& PlayerPreferences::WriteProblems() {
  static WriteProblem problem;
  return problem;
}

void PlayerPreferences::SetWriteProblemListener(WriteProblemListener listener) {
  WriteProblems().listener = std::move(listener);
  TellWriteProblem();
}

void PlayerPreferences::TellWriteProblem() {
  auto& problem = WriteProblems();
  if (!problem.pending || problem.told || !problem.listener) return;
  problem.told = true;
  problem.listener(OpenedFile().string());
}

void PlayerPreferences::ResetStatics() {
  Current() = PlayerPreferences();
  OpenedFile().clear();
  DifficultyOverride().reset();
  WriteProblems() = WriteProblem();
}

}  // namespace game
