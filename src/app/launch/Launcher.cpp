/*
 * Turns the parsed options into a running program. Run works on its own copy, which a replay or a
 * recording may complete first; Prepare then applies the result to process-wide state such as the
 * content root, random generator, key-value store and preferences. That order matters, because the
 * seed, difficulty and private-store choice must be final before Prepare reads them. After that
 * come content checks, the claim on the saves, and one front end: screenshot, headless or desktop.
 * Failures print a message and end up as a non-zero exit code.
 */
#include "app/launch/Launcher.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>

#include "app/balance/BalanceRun.h"
#include "app/desktop/DesktopFrontEnd.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/StartupMessage.h"
#include "app/headless/HeadlessRunner.h"
#include "app/registration/ComponentRegistration.h"
#include "app/streets/PlayerStreetFinder.h"
#include "app/validate/ContentValidator.h"
#include "combat/InputManager.h"
#include "enemies/PlayerStreets.h"
#include "enemies/StreetList.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/LogFile.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/resources/Resources.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "progress/GlobalGameSettings.h"
#include "progress/KeptAsideSaves.h"
#include "progress/PlayerPreferences.h"
#include "ui/LanguajeManager.h"

namespace app {

// Both flags are needed for the fight scene: --autoplay in a window still starts at the main menu,
// and so does --headless alone.
const char* Launcher::DefaultScene(const LaunchOptions& options) {
  return options.headless && options.autoplay ? kDemoFightScene : kMainMenuScene;
}

// Returns false, with the message already printed, when the content folder or the language is
// refused. The steps build on each other, so keep their order: the content root comes before the
// language check, and the preferences are opened before they are applied or overridden.
bool Launcher::Prepare(const LaunchOptions& options) {
  // Plain lines narrate what went right; a player only needs to see what went wrong.
  platform::Log::SetMinimumLevel(options.verbose ? platform::Log::Level::Plain : platform::Log::Level::Warning);
  if (!options.contentDir.empty()) {
    // With an error code the test does not throw; a path that cannot be examined simply counts as
    // no directory.
    std::error_code ec;
    if (!std::filesystem::is_directory(options.contentDir, ec)) {
      std::fprintf(stderr, "rumblerow: the content folder '%s' does not exist\n", options.contentDir.c_str());
      return false;
    }
    platform::Resources::SetContentRoot(options.contentDir);
  }
  if (!options.dataDir.empty()) platform::DataDirectory::SetOverride(options.dataDir);
  if (!options.language.empty()) {
    // The languages come from the content, so the content root must already be set.
    if (const std::string error = LanguageError(options.language); !error.empty()) {
      std::fprintf(stderr, "rumblerow: %s\n", error.c_str());
      return false;
    }
    platform::Application::SetSystemLanguage(options.language);
  }
  // Tests whether a seed was given, not its value, so a seed of 0 is applied too.
  if (options.seed) platform::Random::InitState(*options.seed);
  OpenLogFile(options);
  if (options.privateStore) {
    UsePrivateStore();
  } else {
    game::PlayerPreferences::Open(game::PlayerPreferences::DefaultPath());
  }
  // Reads the current preferences, so it has to follow the store choice above.
  ApplyPlayerPreferences(options);
  // For this run only: with no file opened, or before any save, the file keeps its own choice.
  if (options.difficulty) game::PlayerPreferences::OverrideDifficultyForRun(*options.difficulty);
  // A desktop player (and the bot) starts on the keyboard; the window switches to the gamepad
  // when one is used.
  game::InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;
  // Comes before any scene is loaded or checked, as content names its types by the strings
  // registered here.
  RegisterGameTypes();
  return true;
}

void Launcher::OpenLogFile(const LaunchOptions& options) {
  // A run that keeps nothing of the player's (balance fights, replays) must not push the
  // player's own runs out of the kept logs either.
  if (options.validateContent || !options.screenshotFile.empty() || options.privateStore) return;
  std::string error;
  // Failing to open the log is no reason to stop the game; a warning is given and the run goes on
  // without a file.
  if (!platform::LogFile::Open(platform::LogFile::DefaultDirectory(), error)) {
    platform::Log::Warning("log: no log file: " + error);
    return;
  }
  // Installed only once the log file is open.
  platform::LogFile::InstallCrashHandler();
  platform::Log::Info(platform::Application::productName() + " " + platform::Application::version() + ", logging to " +
                      platform::LogFile::Path().string());
}

void Launcher::ApplyPlayerPreferences(const LaunchOptions& options) {
  const auto& settings = game::PlayerPreferences::Current();
  // The command line wins over the kept language, and the kept one over the system's. With
  // --language Spanish and English kept, the run stays Spanish.
  if (options.language.empty() && !settings.language.empty()) {
    platform::Application::SetSystemLanguage(settings.language);
  }
}

std::string Launcher::LanguageError(const std::string& language) {
  const auto languages = game::LanguajeManager::AvailableLanguajes();
  // Matches the exact spelling, so "english" does not match "English".
  if (std::find(languages.begin(), languages.end(), language) != languages.end()) return {};
  std::string list;
  // The separator goes before each name but the first: English and Spanish give "English,
  // Spanish".
  for (const auto& l : languages) list += (list.empty() ? "" : ", ") + l;
  if (list.empty()) list = "none: the content has no Languaje/Labels/*.txt";
  return "--language takes a language of the content (" + list + "), not '" + language + "'";
}

void Launcher::UsePrivateStore() {
  // Has to happen before ClaimSaves asks for the default store, since that would otherwise be the
  // one in the data directory.
  platform::KeyValueStore::SetDefault(
      std::make_unique<platform::SqliteKeyValueStore>(platform::SqliteKeyValueStore::kInMemory));
  // A queue with no file drops its events.
  platform::AnalyticsClient::SetShared(std::make_unique<platform::QueueFileAnalyticsClient>(std::filesystem::path()));
}

// Checks all three settings against the command line before taking any, so a refused replay leaves
// the options unchanged. A clash needs both sides to name a value and the values to differ; a
// setting named on one side only is simply used.
bool Launcher::LoadReplay(LaunchOptions& options, std::optional<InputReplayer>& replay) {
  InputScript script;
  std::string error;
  if (!InputScript::Load(options.replayFile, script, error)) {
    std::fprintf(stderr, "rumblerow: %s: %s\n", options.replayFile.c_str(), error.c_str());
    return false;
  }
  // Always returns false, so each check below can report and leave in one statement.
  auto disagree = [&](const char* what, const std::string& file, const std::string& given) {
    std::fprintf(stderr, "rumblerow: %s sets %s %s, the command line %s\n", options.replayFile.c_str(), what,
                 file.c_str(), given.c_str());
    return false;
  };
  if (script.seed && options.seed && *script.seed != *options.seed) {
    return disagree("seed", std::to_string(*script.seed), std::to_string(*options.seed));
  }
  if (!script.scene.empty() && !options.scene.empty() && script.scene != options.scene) {
    return disagree("scene", script.scene, options.scene);
  }
  if (script.difficulty && options.difficulty && *script.difficulty != *options.difficulty) {
    return disagree("difficulty", game::DifficultyName(*script.difficulty), game::DifficultyName(*options.difficulty));
  }
  if (script.seed) options.seed = script.seed;
  if (!script.scene.empty()) options.scene = script.scene;
  if (script.difficulty) options.difficulty = script.difficulty;
  // Without --seconds the run lasts until a little after the last event.
  if (!options.secondsGiven && !script.events.empty()) {
    constexpr long kFramesAfterLastEvent = 10 * LaunchOptions::kFramesPerSecond;
    // The default 60 seconds are 3600 frames and act as a minimum. A last event at frame 5000
    // gives 5000 + 600 = 5600 frames, while one at frame 1000 gives 1600 and the run keeps 3600.
    // Taking back() as the last event relies on the events being in frame order.
    options.runFrames = std::max(options.FramesToRun(), script.events.back().frame + kFramesAfterLastEvent);
  }
  // Recordings are made on a fresh profile too, so playback starts from the same state and leaves
  // the player's saves alone.
  options.privateStore = true;
  // The script is moved away here, so everything needed from it must be copied out above.
  replay.emplace(std::move(script));
  return true;
}

// Fills the gaps in the options and writes the same values to the header, so that the file
// describes the run being played. When a replay is recorded again, LoadReplay has already put its
// seed, scene and difficulty into the options, and they carry over.
bool Launcher::OpenRecording(LaunchOptions& options, InputRecorder& recorder) {
  // A recording must replay: it always has a seed, its scene and its difficulty.
  if (!options.seed) options.seed = std::random_device{}();
  if (options.scene.empty()) options.scene = DefaultScene(options);
  options.privateStore = true;
  InputScript header;
  header.seed = options.seed;
  header.scene = options.scene;
  header.difficulty = options.difficulty.value_or(game::Difficulty::Normal);
  // Written back so that Prepare applies the difficulty named in the header; otherwise a run
  // without --difficulty would follow the preferences while the file says Normal.
  options.difficulty = header.difficulty;
  std::string error;
  if (recorder.Open(options.recordFile, header, error)) return true;
  std::fprintf(stderr, "rumblerow: %s: %s\n", options.recordFile.c_str(), error.c_str());
  return false;
}

// Takes --street as a folder path here, not as a street name to look up. Problems go to stdout as
// the result of the check, and the exit code is 1 if there is at least one.
int Launcher::ValidateStreet(const std::filesystem::path& folder) {
  ContentValidator validator;
  const auto problems = validator.ValidateStreet(folder);
  for (const auto& p : problems) std::printf("%s: %s\n", p.file.c_str(), p.message.c_str());
  std::printf("checked %d files of the street %s: %zu problem%s\n", validator.filesChecked(), folder.c_str(),
              problems.size(), problems.size() == 1 ? "" : "s");
  return problems.empty() ? 0 : 1;
}

int Launcher::ValidateContent() {
  ContentValidator validator;
  // The root that Prepare set from --content, or the default one.
  const auto root = platform::Resources::contentRoot();
  const auto problems = validator.Validate(root);
  for (const auto& p : problems) std::printf("%s: %s\n", p.file.c_str(), p.message.c_str());
  std::printf("checked %d content files under %s: %zu problem%s\n", validator.filesChecked(), root.c_str(),
              problems.size(), problems.size() == 1 ? "" : "s");
  return problems.empty() ? 0 : 1;
}

bool Launcher::ContentLoads() {
  ContentValidator validator;
  const auto problems = validator.CheckLoading(platform::Resources::contentRoot());
  // Goes to stderr, unlike the two checks above, because the stdout of a headless run carries its
  // JSON summary.
  for (const auto& p : problems) std::fprintf(stderr, "rumblerow: %s: %s\n", p.file.c_str(), p.message.c_str());
  return problems.empty();
}

bool Launcher::ClaimSaves(const LaunchOptions& options) {
  // Opening the store takes the data directory's lock; a copy that finds it taken stops
  // before it plays, so it can neither overwrite the other's progress nor lose its own.
  if (platform::KeyValueStore::Default().notices().unsaved() != platform::StorageNotices::Unsaved::AnotherCopy) {
    return true;
  }
  const std::string message = "Rumble Row is already running with the data directory '" +
                              platform::DataDirectory::Resolve().string() +
                              "'. Close that copy first, or start this one with another --data-dir.";
  // Headless and screenshot runs have no window, so the message goes to the terminal.
  if (options.headless || !options.screenshotFile.empty()) {
    std::fprintf(stderr, "rumblerow: %s\n", message.c_str());
  } else {
    StartupMessage::ShowError("Rumble Row is already running", message);
  }
  return false;
}

// Shared by all front ends. Player streets are searched for before ChooseStreet looks one up, and
// the street is set before the scene loads, since the fight scene reads it. The first failing step
// ends the start.
bool Launcher::StartScene(const LaunchOptions& options) {
  if (!ContentLoads()) return false;
  PlayerStreetFinder::Find(platform::DataDirectory::Resolve() / "streets");
  if (!ChooseStreet(options.street)) return false;
  const std::string scene = options.scene.empty() ? DefaultScene(options) : options.scene;
  if (platform::SceneManager::LoadSceneNow(scene)) return true;
  std::fprintf(stderr, "rumblerow: cannot start the scene '%s' (see the message above)\n", scene.c_str());
  return false;
}

int Launcher::RestoreSave(const std::string& backupKey) {
  // A store in memory would take the restore and forget it at exit.
  if (platform::KeyValueStore::Default().notices().unsaved() != platform::StorageNotices::Unsaved::None) {
    std::fprintf(stderr,
                 "rumblerow: the saves in '%s' cannot be written now (see the message above); nothing was restored\n",
                 platform::DataDirectory::Resolve().string().c_str());
    return 1;
  }
  const auto result = game::KeptAsideSaves::Restore(backupKey);
  const bool restored = result.outcome == game::KeptAsideSaves::Outcome::Restored;
  std::fprintf(restored ? stdout : stderr, "rumblerow: %s\n", result.message.c_str());
  return restored ? 0 : 1;
}

// Leaves the global street settings alone for an empty name. A player street is looked up first
// and wins over a shipped street of the same name; if it is not playable, it is refused with its
// own problem instead of falling back to the shipped one.
bool Launcher::ChooseStreet(const std::string& street) {
  if (street.empty()) return true;
  const auto streets = game::StreetList::Shipped();
  const auto* own = game::PlayerStreets::Find(game::PlayerStreets::KeyFor(street));
  if (own && !own->playable()) {
    std::fprintf(stderr, "rumblerow: the player street '%s' cannot be played: %s\n", street.c_str(),
                 own->problem.c_str());
    return false;
  }
  // The shipped list may be null, in which case only player streets can match.
  if ((streets && streets->Has(street)) || own) {
    game::GlobalGameSettings::StageToLoad = own ? own->key : street;
    game::GlobalGameSettings::StageGivenForRun = true;
    return true;
  }
  std::string known;
  for (const std::string& name : streets ? streets->streets : std::vector<std::string>{})
    known += (known.empty() ? "" : ", ") + name;
  // Shows the part of the key after the first '/', so a key "a/Alley" is listed as Alley. A key
  // without a slash is shown whole, because npos + 1 wraps round to 0.
  for (const auto& found : game::PlayerStreets::found) known += ", " + found.key.substr(found.key.find('/') + 1);
  std::fprintf(stderr, "rumblerow: --street takes one of %s, not '%s'\n", known.c_str(), street.c_str());
  return false;
}

int Launcher::RunHeadless(const LaunchOptions& options, RunInput input) {
  if (!StartScene(options)) return 1;
  HeadlessRunner runner(options, input);
  return runner.Run();
}

// Advances the game by a fixed step for the requested number of frames, then captures. The bot and
// the replay act before each Frame call, so that their input is there for that same frame.
int Launcher::TakeScreenshot(const LaunchOptions& options, RunInput input) {
  if (!StartScene(options)) return 1;
  AutoplayBot bot(options.botSkill);
  InputDeviceFollower deviceFollower;
  for (int i = 0; i < options.frames; ++i) {
    if (options.autoplay) bot.Tick(HeadlessRunner::kFrameTime);
    if (input.replay) {
      // Events are due by the engine's frame counter, not by the loop index.
      input.replay->FeedDue(platform::Time::frameCount());
      deviceFollower.Update();
    }
    platform::Runtime::Frame(HeadlessRunner::kFrameTime);
  }
  if (!Screenshot::Capture(options.screenshotFile, options.windowWidth, options.windowHeight)) return 1;
  std::printf("wrote %s after %d frames\n", options.screenshotFile.c_str(), options.frames);
  return 0;
}

int Launcher::Run(const LaunchOptions& given) {
  // These runs leave before any set-up and get the options exactly as given.
  if (given.balanceFights > 0 || !given.chartFile.empty() || !given.mergeFiles.empty()) return BalanceRun::Run(given);
  LaunchOptions options = given;
  std::optional<InputReplayer> replay;
  InputRecorder recorder;
  // The replay comes before the recording, which fills in only what is still open.
  if (!options.replayFile.empty() && !LoadReplay(options, replay)) return 2;
  if (!options.recordFile.empty() && !OpenRecording(options, recorder)) return 2;
  // Plain pointers to the locals above, null when not in use. They stay valid because every front
  // end returns before Run does.
  const RunInput input{replay ? &*replay : nullptr, recorder.open() ? &recorder : nullptr};
  if (!Prepare(options)) return 2;
  // Checks end before the saves are claimed, so they also work while another copy is running.
  if (options.validateContent) return options.street.empty() ? ValidateContent() : ValidateStreet(options.street);
  if (!ClaimSaves(options)) return 1;
  if (!options.restoreSave.empty()) return RestoreSave(options.restoreSave);
  // Tested before headless, so --screenshot wins when both are given.
  if (!options.screenshotFile.empty()) return TakeScreenshot(options, input);
  if (options.headless) return RunHeadless(options, input);
  if (!StartScene(options)) return 1;
  return DesktopFrontEnd::Run(options, input);
}

}  // namespace app
