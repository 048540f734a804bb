// The fight as a player sees it, drawn at 1280×720 with SDL's software renderer: the street,
// the fighter, the bot's opponents and the HUD, one frame per iteration. Each frame is timed on
// its own so the median and the 99th percentile show, not just the mean: a frame that spikes
// is what a player notices.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "FightUnderway.h"
#include "app/desktop/OffscreenRenderer.h"

namespace {

void BM_RenderFightFramePercentiles(benchmark::State& state) {
  bench_support::FightUnderway fight(state);
  if (!fight.started()) return;
  app::OffscreenRenderer renderer(1280, 720);
  if (!renderer.ok()) {
    state.SkipWithError(renderer.error().c_str());
    return;
  }
  std::vector<double> ms;
  for (auto _ : state) {
    fight.Step(state);
    const auto start = std::chrono::steady_clock::now();
    renderer.RenderFrameOffscreen();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    benchmark::DoNotOptimize(renderer.surface()->pixels);
  }
  state.counters["median_ms"] = bench_support::FightUnderway::Quantile(ms, 0.5);
  state.counters["p99_ms"] = bench_support::FightUnderway::Quantile(ms, 0.99);
  state.counters["max_ms"] = bench_support::FightUnderway::Quantile(ms, 1.0);
}
BENCHMARK(BM_RenderFightFramePercentiles)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
