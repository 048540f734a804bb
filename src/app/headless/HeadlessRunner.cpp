/*
 * Drives the engine frame by frame. Each turn of the loop first asks whether the fight has ended,
 * then feeds any bot or replay input, runs the frame, and every kLookEvery frames lets the
 * watchdog look for a stall. A stall found there is acted on by the next FightEnds call. The
 * tally, wave clock and watchdog gather the results that Summary turns into JSON after the loop.
 */
#include "app/headless/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/headless/RunStats.h"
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
  watchdog_.Start();
  const long totalFrames = options_.FramesToRun();
  const long progressEvery = 10 * LaunchOptions::kFramesPerSecond;
  bool ended = false;
  for (frames_ = 0; frames_ < totalFrames && !platform::Application::quitRequested(); ++frames_) {
    tally_.NoteFrame();
    // Leaves before ++frames_, so frames_ counts only the frames that ran.
    if ((ended = FightEnds())) break;
    if (options_.autoplay) bot_.Tick(kFrameTime);
    if (input_.replay) {
      input_.replay->FeedDue(platform::Time::frameCount());
      deviceFollower_.Update();
    }
    platform::Runtime::Frame(kFrameTime);
    // Game time: a paused fight is not a stalled one.
    unwatched_ += platform::Time::deltaTime();
    if (frames_ % kLookEvery == 0) {
      // Watch stands first so that it still runs after an earlier stall; the || keeps stalled_ set
      // once it is true.
      stalled_ = watchdog_.Watch(platform::SceneManager::ActiveScene(), unwatched_) || stalled_;
      unwatched_ = 0.0f;
    }
    if (frames_ > 0 && frames_ % progressEvery == 0) PrintProgress();
  }
  // A fight the cap cut short is told apart from one that ended.
  capped_ = options_.stopAtFightEnd && !ended && !FightEnds() && !platform::Application::quitRequested();
  // Comes after capped_ is settled, since FightEnds reads the active scene.
  platform::Runtime::Quit();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s\n", Summary(wall).c_str());
  std::fflush(stdout);
  return 0;
}

bool HeadlessRunner::FightEnds() {
  const platform::Scene* scene = platform::SceneManager::ActiveScene();
  if (!scene) return false;
  // Without stopAtFightEnd neither a stall nor a finished fight stops the run.
  const bool ends = options_.stopAtFightEnd && (stalled_ || fightWatch_.Over(*scene));
  // Also on the last frame, so the wave that ended the fight is timed.
  if (ends || frames_ % kLookEvery == 0) {
    waveClock_.Note(scene, fightWatch_.Stats(*scene, tally_.kills()), platform::Time::timeAsDouble());
  }
  return ends;
}

void HeadlessRunner::PrintProgress() const {
  const platform::Scene* scene = platform::SceneManager::ActiveScene();
  if (!scene) return;
  const RunStats s = RunStats::Collect(*scene, tally_.kills());
  std::string fighter;
  if (s.fighterPosition) {
    char at[64];
    std::snprintf(at, sizeof at, "  fighter x %.2f depth %.2f", s.fighterPosition->x, s.fighterPosition->z);
    fighter = at;
  }
  // Goes to stderr, apart from the summary on stdout.
  std::fprintf(stderr, "[%7.1fs] scene %s  wave %d  score %d  kills %d  fights %d%s\n", platform::Time::time(),
               scene->name().c_str(), s.wavesReached, s.score, s.kills, tally_.fights(), fighter.c_str());
}

std::string HeadlessRunner::Summary(double wallSeconds) const {
  auto j = tally_.SummaryJson(options_, frames_, wallSeconds);
  auto waves = nlohmann::ordered_json::array();
  // Rounds to one decimal: 12.34 becomes 123.4, then 123, then 12.3.
  for (double seconds : waveClock_.waveSeconds()) waves.push_back(std::round(seconds * 10.0) / 10.0);
  j["waveSeconds"] = waves;
  j["stalls"] = watchdog_.stalls();
  if (watchdog_.stalls() > 0) j["lastStall"] = watchdog_.lastReport();
  j["capped"] = capped_;
  return j.dump();
}

}  // namespace app
