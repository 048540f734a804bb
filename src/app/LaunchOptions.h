#pragma once
#include <optional>
#include <string>

namespace app {

// What the command line asked for. Parsed by CommandLine; read by the front ends.
struct LaunchOptions {
  bool headless = false;
  bool autoplay = false;
  bool validateContent = false;
  bool showHelp = false;
  bool showVersion = false;
  bool fullscreen = false;
  float seconds = 60.0f;                 // headless: game seconds to run
  std::optional<unsigned> seed;          // repeatable runs
  std::string scene;                     // empty: the main menu
  std::string screenshotFile;            // render off-screen and write a PNG
  int frames = 120;                      // frames to run before the screenshot
  std::string dataDir;                   // saved progress
  std::string contentDir;                // content root
  std::string language;                  // "English", "Spanish"; empty: from the locale
  int windowWidth = 1280;
  int windowHeight = 720;
  bool windowGiven = false;              // --window: wins over the size kept in the settings
};

}  // namespace app
