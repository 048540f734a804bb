/*
 * Drives the game loop without a window and reports on it. Each pass feeds input from the bot or a
 * replay, then advances the game by one fixed step, until the frame budget is used up, the game
 * asks to quit or a watched fight ends. Progress lines go to stderr, which leaves stdout to the
 * closing JSON summary.
 */
#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "app/RunStats.h"
#include "app/replay/InputReplayer.h"
#include "platform/Application.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace app {

int HeadlessRunner::Run() {
  const auto start = std::chrono::steady_clock::now();
  tally_.Start();
  const long totalFrames = options_.FramesToRun();
  const long progressEvery = 10 * LaunchOptions::kFramesPerSecond;
  for (frames_ = 0; frames_ < totalFrames && !platform::Application::quitRequested(); ++frames_) {
    // The tally and the fight check come before the frame, so on a break frames_ holds just the
    // frames that were run.
    tally_.NoteFrame();
    if (options_.stopAtFightEnd && FightOver()) break;
    // Input has to be in place before Runtime::Frame, or the game would react to it one frame
    // late.
    if (options_.autoplay) bot_.Tick(kFrameTime);
    if (input_.replay) {
      input_.replay->FeedDue(platform::Time::frameCount());
      deviceFollower_.Update();
    }
    platform::Runtime::Frame(kFrameTime);
    // Prints every ten game seconds; frame 0 is left out because 0 is a multiple of any interval.
    if (frames_ > 0 && frames_ % progressEvery == 0) PrintProgress();
  }
  platform::Runtime::Quit();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s\n", Summary(wall).c_str());
  std::fflush(stdout);
  return 0;
}

bool HeadlessRunner::FightOver() {
  const platform::Scene* scene = platform::SceneManager::ActiveScene();
  return scene && fightWatch_.Over(*scene);
}

void HeadlessRunner::PrintProgress() const {
  const platform::Scene* scene = platform::SceneManager::ActiveScene();
  if (!scene) return;
  // Kills come from the tally because RunStats takes that count from its caller.
  const RunStats s = RunStats::Collect(*scene, tally_.kills());
  std::string fighter;
  if (s.fighterPosition) {
    char at[64];
    std::snprintf(at, sizeof at, "  fighter x %.2f depth %.2f", s.fighterPosition->x, s.fighterPosition->z);
    fighter = at;
  }
  std::fprintf(stderr, "[%7.1fs] scene %s  wave %d  score %d  kills %d  fights %d%s\n", platform::Time::time(),
               scene->name().c_str(), s.wavesReached, s.score, s.kills, tally_.fights(), fighter.c_str());
}

std::string HeadlessRunner::Summary(double wallSeconds) const { return tally_.Summary(options_, frames_, wallSeconds); }

}  // namespace app
