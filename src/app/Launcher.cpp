/*
 * Takes the parsed options from start to exit code. Run prepares the process-wide services first,
 * then picks one mode: content validation, a screenshot, a headless run or the desktop window. All
 * but validation start a scene before their first frame. Exit code 2 means that preparation
 * failed, 1 that the chosen mode did.
 */
#include "app/Launcher.h"

#include <cstdio>
#include <filesystem>

#include "app/ComponentRegistration.h"
#include "app/ContentValidator.h"
#include "app/HeadlessRunner.h"
#include "app/desktop/DesktopFrontEnd.h"
#include "app/desktop/Screenshot.h"
#include "combat/InputManager.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/LogFile.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/resources/Resources.h"
#include "platform/storage/DataDirectory.h"
#include "progress/PlayerSettings.h"

namespace app {

// The demo fight needs both flags: --autoplay alone, with a window or for a screenshot, still
// opens the main menu.
const char* Launcher::DefaultScene(const LaunchOptions& options) {
  return options.headless && options.autoplay ? kDemoFightScene : kMainMenuScene;
}

// The order matters. Content root, data folder, language and seed are set before anything is
// opened or loaded, so random draws made while a scene loads already follow the seed. The settings
// must be open before ApplyPlayerSettings reads them, and the types registered before a scene is
// built.
bool Launcher::Prepare(const LaunchOptions& options) {
  if (!options.contentDir.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options.contentDir, ec)) {
      std::fprintf(stderr, "rumblerow: the content folder '%s' does not exist\n", options.contentDir.c_str());
      return false;
    }
    platform::Resources::SetContentRoot(options.contentDir);
  }
  if (!options.dataDir.empty()) platform::DataDirectory::SetOverride(options.dataDir);
  if (!options.language.empty()) platform::Application::SetSystemLanguage(options.language);
  if (options.seed) platform::Random::InitState(*options.seed);
  OpenLogFile(options);
  game::PlayerSettings::Open(game::PlayerSettings::DefaultPath());
  ApplyPlayerSettings(options);
  // A desktop player (and the bot) starts on the keyboard; the window switches to the gamepad
  // when one is used.
  game::InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;
  RegisterGameTypes();
  return true;
}

// A log file is optional: when it cannot be opened, a warning is logged and the run goes on.
// Validation and screenshot runs do not open one at all.
void Launcher::OpenLogFile(const LaunchOptions& options) {
  if (options.validateContent || !options.screenshotFile.empty()) return;
  std::string error;
  if (!platform::LogFile::Open(platform::LogFile::DefaultDirectory(), error)) {
    platform::Log::Warning("log: no log file: " + error);
    return;
  }
  platform::LogFile::InstallCrashHandler();
  platform::Log::Info(platform::Application::productName() + " " + platform::Application::version() +
                      ", logging to " + platform::LogFile::Path().string());
}

// The command line wins: the saved language applies only when --language was not given, and an
// empty saved one leaves the system language alone.
void Launcher::ApplyPlayerSettings(const LaunchOptions& options) {
  const auto& settings = game::PlayerSettings::Current();
  if (options.language.empty() && !settings.language.empty()) {
    platform::Application::SetSystemLanguage(settings.language);
  }
}

// Prints one line per problem and a closing count. The exit code is 1 as soon as there is a
// problem, so a script can test it.
int Launcher::ValidateContent() {
  ContentValidator validator;
  const auto root = platform::Resources::contentRoot();
  const auto problems = validator.Validate(root);
  for (const auto& p : problems) std::printf("%s: %s\n", p.file.c_str(), p.message.c_str());
  std::printf("checked %d content files under %s: %zu problem%s\n", validator.filesChecked(), root.c_str(),
              problems.size(), problems.size() == 1 ? "" : "s");
  return problems.empty() ? 0 : 1;
}

bool Launcher::StartScene(const LaunchOptions& options) {
  const std::string scene = options.scene.empty() ? DefaultScene(options) : options.scene;
  if (platform::SceneManager::LoadSceneNow(scene)) return true;
  std::fprintf(stderr, "rumblerow: cannot start the scene '%s' (see the message above)\n", scene.c_str());
  return false;
}

int Launcher::RunHeadless(const LaunchOptions& options) {
  if (!StartScene(options)) return 1;
  HeadlessRunner runner(options);
  return runner.Run();
}

// Runs exactly options.frames fixed steps, with the same step length as a headless run, then
// captures. The bot ticks ahead of each frame so that the frame sees its input.
int Launcher::TakeScreenshot(const LaunchOptions& options) {
  if (!StartScene(options)) return 1;
  AutoplayBot bot;
  for (int i = 0; i < options.frames; ++i) {
    if (options.autoplay) bot.Tick(HeadlessRunner::kFrameTime);
    platform::Runtime::Frame(HeadlessRunner::kFrameTime);
  }
  if (!Screenshot::Capture(options.screenshotFile, options.windowWidth, options.windowHeight)) return 1;
  std::printf("wrote %s after %d frames\n", options.screenshotFile.c_str(), options.frames);
  return 0;
}

// When several modes are asked for, the first test here wins: validation over a screenshot, a
// screenshot over --headless.
int Launcher::Run(const LaunchOptions& options) {
  if (!Prepare(options)) return 2;
  if (options.validateContent) return ValidateContent();
  if (!options.screenshotFile.empty()) return TakeScreenshot(options);
  if (options.headless) return RunHeadless(options);
  if (!StartScene(options)) return 1;
  return DesktopFrontEnd::Run(options);
}

}  // namespace app
