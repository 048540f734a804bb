// The fight as the browser draws it, natively: the street, the fighter, the bot's opponents and
// the HUD turned into triangles by the painter the WebGL front end uses, one frame per iteration.
// What is timed is the part the page pays in wasm (the GPU's part is not here); the counters give
// the median and 99th percentile frame, and the vertices a frame hands over.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/ComponentRegistration.h"
#include "app/HeadlessRunner.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/TrianglePainter.h"
#include "combat/INPUTTYPE.h"
#include "combat/InputManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/storage/DataDirectory.h"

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
  void Draw(char32_t, int, app::FontWeight, const app::GlyphMetrics&, int, int) override {}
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
  char pattern[] = "/tmp/rumble-trianglebench-XXXXXX";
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
  app::SceneRenderer renderer;
  CountingPainter painter;
  app::AutoplayBot bot;
  // Into the fight: the first punks are out after a few seconds.
  for (int i = 0; i < 360; ++i) {
    bot.Tick(app::HeadlessRunner::kFrameTime);
    platform::Runtime::Frame(app::HeadlessRunner::kFrameTime);
  }
  std::vector<double> ms;
  std::vector<double> vertices;
  for (auto _ : state) {
    state.PauseTiming();
    bot.Tick(app::HeadlessRunner::kFrameTime);
    platform::Runtime::Frame(app::HeadlessRunner::kFrameTime);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    renderer.Draw(painter, platform::SceneManager::ActiveScene());
    painter.EndFrame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    vertices.push_back(static_cast<double>(painter.vertices));
  }
  std::sort(ms.begin(), ms.end());
  std::sort(vertices.begin(), vertices.end());
  const auto at = [](const std::vector<double>& v, double q) {
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
  };
  state.counters["median_ms"] = at(ms, 0.5);
  state.counters["p99_ms"] = at(ms, 0.99);
  state.counters["vertices_median"] = at(vertices, 0.5);
  state.counters["vertices_max"] = vertices.empty() ? 0.0 : vertices.back();
  platform::Runtime::Reset();
}
BENCHMARK(BM_TriangleFightFramePercentiles)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
