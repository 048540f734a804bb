// The fight as the browser draws it, natively: the street, the fighter, the bot's opponents and
// the HUD turned into triangles by the painter the WebGL front end uses, one frame per iteration.
// What is timed is the part the page pays in wasm (the GPU's part is not here); the counters give
// the median and 99th percentile frame, and the vertices a frame hands over.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "FightUnderway.h"
#include "app/draw/SceneRenderer.h"
#include "app/draw/TrianglePainter.h"
#include "platform/SceneManager.h"

namespace {

// Glyphs with the proportions of a sans-serif face and nothing to draw: the font engine's own
// time is the browser's, not the painter's.
class ProportionalFont : public app::GlyphSource {
 public:
  app::LineMetrics Line(int size, app::FontWeight) override {
    const float s = static_cast<float>(size);
    return {0.93f * s, 1.17f * s};
  }
  app::GlyphMetrics Measure(char32_t c, int size, app::FontWeight) override {
    const float advance = static_cast<float>(size) * (c == U' ' ? 0.32f : 0.62f);
    if (c == U' ') return {advance, 0, 0, 0, 0};
    return {advance, -1, -(size * 3) / 4 - 1, static_cast<int>(advance) + 2, size + 2};
  }
  int Draw(char32_t, int, app::FontWeight, const app::GlyphMetrics&, int, int) override { return 0; }
  void ClearAtlas() override {}
};

class CountingPainter : public app::TrianglePainter {
 public:
  CountingPainter() : TrianglePainter(1280, 720, std::make_unique<ProportionalFont>(), 1024, 1024) {}
  std::size_t vertices = 0;

 protected:
  void Submit(const std::vector<Vertex>& frame, const std::vector<std::uint16_t>&, const std::vector<Batch>&,
              bool frameStart) override {
    if (frameStart) vertices = 0;
    vertices += frame.size();
    benchmark::DoNotOptimize(frame.data());
  }
};

void BM_TriangleFightFramePercentiles(benchmark::State& state) {
  bench_support::FightUnderway fight(state);
  if (!fight.started()) return;
  app::SceneRenderer renderer;
  CountingPainter painter;
  std::vector<double> ms;
  std::vector<double> vertices;
  for (auto _ : state) {
    fight.Step(state);
    const auto start = std::chrono::steady_clock::now();
    renderer.Draw(painter, platform::SceneManager::ActiveScene());
    painter.EndFrame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    vertices.push_back(static_cast<double>(painter.vertices));
  }
  state.counters["median_ms"] = bench_support::FightUnderway::Quantile(ms, 0.5);
  state.counters["p99_ms"] = bench_support::FightUnderway::Quantile(ms, 0.99);
  state.counters["vertices_median"] = bench_support::FightUnderway::Quantile(vertices, 0.5);
  state.counters["vertices_max"] = bench_support::FightUnderway::Quantile(vertices, 1.0);
}
BENCHMARK(BM_TriangleFightFramePercentiles)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
