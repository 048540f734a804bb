#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "app/launch/LaunchOptions.h"
#include "app/replay/InputRecorder.h"
#include "app/replay/InputReplayer.h"
#include "app/replay/RunInput.h"

namespace app {

// Sets the process up from the options (content root, data directory, language, seed, types)
// and hands over to the front end they ask for.
class Launcher {
 public:
  static constexpr const char* kMainMenuScene = "00_MainMenu";
  static constexpr const char* kDemoFightScene = "01_Street";

  static int Run(const LaunchOptions& options);
  // The scene a run starts in when --scene is not given.
  static const char* DefaultScene(const LaunchOptions& options);
  // Empty when the content has this language, else the message for --language.
  static std::string LanguageError(const std::string& language);

 private:
  static bool Prepare(const LaunchOptions& options);
  // A fresh profile in memory: no saves, settings or analytics queue touched on disk.
  static void UsePrivateStore();
  // Takes the replay file's seed, scene and difficulty into |options|; false (with a message)
  // when the file is refused or disagrees with the command line.
  static bool LoadReplay(LaunchOptions& options, std::optional<InputReplayer>& replay);
  static bool OpenRecording(LaunchOptions& options, InputRecorder& recorder);
  static int ValidateContent();
  // --restore-save: 0 when the kept-aside save is back, 1 with the reason when not.
  static int RestoreSave(const std::string& backupKey);
  static int RunHeadless(const LaunchOptions& options, RunInput input);
  static int TakeScreenshot(const LaunchOptions& options, RunInput input);
  static bool StartScene(const LaunchOptions& options);
  // --street: the street the select opens on and the fight loads; an unknown name is refused.
  static bool ChooseStreet(const std::string& street);
  static int ValidateStreet(const std::filesystem::path& folder);
  // Game runs (window or headless) keep a log file; checks, screenshots and private runs do not.
  static void OpenLogFile(const LaunchOptions& options);
  // The player's kept language, unless the command line names one.
  static void ApplyPlayerPreferences(const LaunchOptions& options);
  static bool ClaimSaves(const LaunchOptions& options);
  // False, each broken file named on stderr, when the content would not load.
  static bool ContentLoads();
};

}  // namespace app
