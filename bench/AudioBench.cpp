// Synthesis of the shipped themes and one effect: what the first play of a clip costs, since
// clips are rendered from their descriptors when they first sound.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/registration/ComponentRegistration.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Synthesizer.h"
#include "platform/resources/Resources.h"

namespace {

void BM_SynthesizeClip(benchmark::State& state, const std::string& path) {
  platform::Runtime::Reset();
  app::RegisterGameTypes();
  auto clip = platform::Resources::Load<platform::AudioClip>(path);
  if (!clip) {
    state.SkipWithError(("no clip " + path).c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(platform::Synthesizer::Render(clip->descriptor()).data());
  state.counters["seconds"] = clip->length();
}
BENCHMARK_CAPTURE(BM_SynthesizeClip, FightTheme, std::string("Audio/Music"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeClip, MenuTheme, std::string("Audio/MenuMusic"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeClip, HeavyHit, std::string("Audio/HeavyHit"))->Unit(benchmark::kMicrosecond);

}  // namespace
