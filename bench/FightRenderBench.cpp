// The fight as a player sees it, drawn at 1280×720 with SDL's software renderer: the street,
// the fighter, the bot's opponents and the HUD, one frame per iteration. Each frame is timed on
// its own so the median and the 99th percentile show, not just the mean: a frame that spikes
// is what a player notices.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/ComponentRegistration.h"
#include "app/HeadlessRunner.h"
#include "app/desktop/OffscreenRenderer.h"
#include "combat/INPUTTYPE.h"
#include "combat/InputManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/storage/DataDirectory.h"

namespace {

void BM_RenderFightFramePercentiles(benchmark::State& state) {
  char pattern[] = "/tmp/rumble-renderbench-XXXXXX";
  if (mkdtemp(pattern)) platform::DataDirectory::SetOverride(pattern);
  platform::Log::SetMinimumLevel(platform::Log::Level::Warning);
  platform::Runtime::Reset();
  game::InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;
  app::RegisterGameTypes();
  platform::Random::InitState(7);
  if (!platform::SceneManager::LoadSceneNow("01_Street")) {
    state.SkipWithError("the fight scene does not load");
    return;
  }
  app::OffscreenRenderer renderer(1280, 720);
  if (!renderer.ok()) {
    state.SkipWithError(renderer.error().c_str());
    return;
  }
  app::AutoplayBot bot;
  // Into the fight: the first punks are out after a few seconds.
  for (int i = 0; i < 360; ++i) {
    bot.Tick(app::HeadlessRunner::kFrameTime);
    platform::Runtime::Frame(app::HeadlessRunner::kFrameTime);
  }
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    bot.Tick(app::HeadlessRunner::kFrameTime);
    platform::Runtime::Frame(app::HeadlessRunner::kFrameTime);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    renderer.RenderFrameOffscreen();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    benchmark::DoNotOptimize(renderer.surface()->pixels);
  }
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double q) { return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))]; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = ms.empty() ? 0.0 : ms.back();
  platform::Runtime::Reset();
}
BENCHMARK(BM_RenderFightFramePercentiles)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
