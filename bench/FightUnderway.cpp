/*
 * Brings the street fight to a point worth drawing, then hands it on frame by frame. Construction
 * resets the runtime, loads the scene and lets the bot play the opening; destruction resets the
 * runtime again. Since that runtime is shared by the whole program, two of these must not be alive
 * at once.
 */
#include "FightUnderway.h"

#include <algorithm>

#include "BenchSandbox.h"

#include "app/headless/HeadlessRunner.h"
#include "app/registration/ComponentRegistration.h"
#include "combat/INPUTTYPE.h"
#include "combat/InputManager.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"

namespace bench_support {
namespace {

// The first punks are out after a few seconds.
constexpr int kOpeningFrames = 360;

}  // namespace

FightUnderway::FightUnderway(benchmark::State& state) {
  UseThrowawayDataFolder();
  platform::Runtime::Reset();
  game::InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;
  app::RegisterGameTypes();
  platform::Random::InitState(7);
  if (!platform::SceneManager::LoadSceneNow("01_Street")) {
    state.SkipWithError("the fight scene does not load");
    return;
  }
  started_ = true;
  for (int i = 0; i < kOpeningFrames; ++i) {
    bot_.Tick(app::HeadlessRunner::kFrameTime);
    platform::Runtime::Frame(app::HeadlessRunner::kFrameTime);
  }
}

FightUnderway::~FightUnderway() { platform::Runtime::Reset(); }

// Call it only inside the benchmark's loop, since pausing needs a running timer.
void FightUnderway::Step(benchmark::State& state) {
  state.PauseTiming();
  bot_.Tick(app::HeadlessRunner::kFrameTime);
  platform::Runtime::Frame(app::HeadlessRunner::kFrameTime);
  state.ResumeTiming();
}

double FightUnderway::Quantile(std::vector<double>& values, double q) {
  // With 600 values, 0.5 picks index 300; 1.0 gives 600, held to 599, the largest.
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(q * static_cast<double>(values.size())))];
}

}  // namespace bench_support
