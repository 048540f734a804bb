#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "progress/Difficulty.h"

namespace game {

// What the player chose that the stored records do not hold: difficulty, fighter,
// volumes, language, bindings, screen shake, window. One JSON file
// ($XDG_CONFIG_HOME/rumblerow/settings.json), written whole and atomically. A bad
// entry falls back to its default alone; the rest of the file is kept.
class PlayerPreferences {
 public:
  using Json = nlohmann::ordered_json;
  // Action name → key names ("Punch" → ["Z", "J"]); an empty map keeps the authored bindings.
  using Bindings = std::map<std::string, std::vector<std::string>>;

  static constexpr const char* FileName = "settings.json";
  static constexpr int MinWindowSide = 320;
  static constexpr int MaxWindowSide = 16384;
  // A settings file is a few hundred bytes; anything near this is not one.
  static constexpr std::uintmax_t MaxFileBytes = 1u << 20;

  Difficulty difficulty = Difficulty::Normal;
  int fighter = 0;                   // character id; 0: none chosen yet (the first)
  std::optional<float> musicVolume;  // 0..1; unset: the game settings' authored value
  std::optional<float> sfxVolume;    // 0..1
  std::string language;              // empty: from --language or the locale
  bool screenShake = true;
  bool rumble = true;  // pads rumble and phones vibrate on hits, knockdowns, specials
  bool vsync = true;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  Bindings keyBindings;
  Bindings padBindings;
  bool keysJumpAndCrouch = false;  // straight Up on the keys jumps, straight Down crouches

  Json ToJson() const;
  // Reads what it can; every entry it could not use is named in |badEntries|.
  static PlayerPreferences FromJson(const Json& json, std::vector<std::string>& badEntries);

  // The process-wide settings, loaded by Open and written by Save.
  static PlayerPreferences& Current();
  // settings.json in the config directory; empty when none can be named.
  static std::filesystem::path DefaultPath();
  // Loads |path| into Current. A missing file gives the defaults; a file that does not
  // parse, or that is refused (not a regular file, a link out of its folder, too large),
  // gives the defaults and is moved aside to settings.json.bad; bad entries are named in
  // one warning. A temporary left by a killed write is removed. Later Saves go to |path|.
  static void Open(const std::filesystem::path& path);
  // Writes Current to the opened file. Without one (tests, balance runs) it does nothing.
  // The first failure of the run is also handed to the write-problem listener.
  static bool Save();
  // Told once a run, with the file's path, that the settings cannot be written; a failure
  // before any listener is set waits for one.
  using WriteProblemListener = std::function<void(const std::string& file)>;
  static void SetWriteProblemListener(WriteProblemListener listener);
  static const std::filesystem::path& OpenedPath();
  // --difficulty: plays this run on |difficulty| without writing it over the player's choice,
  // unless the player picks another one during the run.
  static void OverrideDifficultyForRun(Difficulty difficulty);
  static void ResetStatics();

 private:
  static std::filesystem::path& OpenedFile();
  struct RunOverride {
    Difficulty played;
    Difficulty stored;
  };
  static std::optional<RunOverride>& DifficultyOverride();
  struct WriteProblem {
    WriteProblemListener listener;
    bool pending = false;
    bool told = false;
  };
  static WriteProblem& WriteProblems();
  static void TellWriteProblem();
  static void MoveAside(const std::filesystem::path& path, const std::string& why);
};

}  // namespace game
