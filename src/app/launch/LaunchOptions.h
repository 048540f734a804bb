#pragma once
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/balance/BalanceShard.h"
#include "app/bot/BotSkill.h"
#include "progress/Difficulty.h"

namespace app {

// What the command line asked for. Parsed by CommandLine; read by the front ends.
struct LaunchOptions {
  static constexpr long kFramesPerSecond = 60;  // the fixed step of headless runs and replays

  bool headless = false;
  bool autoplay = false;
  bool validateContent = false;
  bool showHelp = false;
  bool showVersion = false;
  bool fullscreen = false;
  bool verbose = false;           // every log line on stderr, not only warnings and errors
  float seconds = 60.0f;          // headless: game seconds to run
  bool secondsGiven = false;      // --seconds was on the command line
  std::optional<long> runFrames;  // a replay without --seconds: frames to run, past its last event
  std::optional<unsigned> seed;   // repeatable runs
  std::string scene;              // empty: the main menu
  std::string street;             // a street of Stages/Streets; empty: the first, or the select's pick
  std::string screenshotFile;     // render off-screen and write a PNG
  int frames = 120;               // frames to run before the screenshot
  std::string dataDir;            // saved progress
  std::string contentDir;         // content root
  std::string language;           // "English", "Spanish"; empty: from the locale
  int windowWidth = 1280;
  int windowHeight = 720;
  bool windowGiven = false;                    // --window: wins over the size kept in the settings
  std::optional<game::Difficulty> difficulty;  // for this run only; the settings file keeps its own
  BotSkill botSkill = BotSkill::Expert;
  int balanceFights = 0;                 // > 0: a balance run of that many fights
  int jobs = 0;                          // balance run: fights at once; 0: one per core
  std::string chartFile;                 // balance run: the survival curve as a PNG
  std::vector<std::string> chartCurves;  // balance summaries of earlier runs to draw beside it
  std::optional<BalanceShard> shard;     // balance run: play only this part of the seeds
  std::vector<std::string> mergeFiles;   // what the parts of a sharded balance run printed
  std::string recordFile;                // write every input event with its frame number
  std::string replayFile;                // play recorded input back
  bool privateStore = false;             // a fresh profile in memory: no saves read or written
  bool stopAtFightEnd = false;           // headless: stop once the fighter falls or the street is cleared
  std::string restoreSave;               // a kept-aside save to bring back, then exit

  // Counted in whole frames: a float of frames loses the last ones of a long run.
  long FramesToRun() const {
    return runFrames ? *runFrames : std::lround(static_cast<double>(seconds) * kFramesPerSecond);
  }
};

}  // namespace app
