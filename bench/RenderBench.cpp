/*
 * Times the software renderer on one street scene of posed figures. BuildCrowd sets the scene up
 * once, before the clock starts, and the timed loop only draws, never stepping the runtime between
 * frames. The figure count reported beside the time is read after the loop, before the final
 * reset.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/desktop/OffscreenRenderer.h"
#include "effects/EffectVisual.h"
#include "platform/Camera.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/render/BackdropLook.h"
#include "platform/render/FigureLook.h"
#include "platform/resources/Resources.h"

namespace app {
// Declared by hand, and outside the unnamed namespace, where it would name a different function;
// name and parameters must match the definition or the link fails.
void RegisterAnimationTypes();
}

namespace {

// A night street with ten posed fighters spread across the screen, two sparks and a camera.
void BuildCrowd(platform::Scene& scene) {
  scene.CreateGameObject("Stage").AddComponent<platform::BackdropLook>();
  auto& camera = scene.CreateGameObject("Camera");
  camera.transform().SetPosition({0.0f, 1.6f, -10.0f});
  camera.AddComponent<platform::Camera>().orthographicSize = 3.6f;
  const char* states[] = {"Idle", "Punch1", "Kick1", "Walk", "Hit1"};
  for (int i = 0; i < 10; ++i) {
    auto& unit = scene.CreateGameObject("Unit" + std::to_string(i));
    // x runs from -5.5 to 5.3; depth climbs from -1.5 to 0.95 over eight units, then starts over
    // for the last two.
    unit.transform().SetPosition(
        {-5.5f + 1.2f * static_cast<float>(i), 0.0f, -1.5f + 0.35f * static_cast<float>(i % 8)});
    if (i % 2) unit.transform().SetRotation(platform::math::Euler({0.0f, 180.0f, 0.0f}));
    auto& animator = unit.AddComponent<platform::Animator>();
    animator.SetController(
        platform::Resources::Load<platform::AnimatorController>("Animations/Fighter/FighterController"));
    // Five states over ten units show each pose twice, once per facing: units 1 and 6 both punch,
    // and only unit 1 is turned.
    animator.Play(states[i % 5], 0.3f);
    auto& look = unit.AddComponent<platform::FigureLook>();
    look.headband = i % 3 == 0;
    // Gives 0 to 5, so units 6 to 9 repeat the first four styles.
    look.hairStyle = static_cast<platform::FigureLook::HairStyle>(i % 6);
  }
  for (int i = 0; i < 2; ++i) {
    auto& spark = scene.CreateGameObject("Spark");
    spark.transform().SetPosition({-2.0f + 4.0f * static_cast<float>(i), 1.3f, 0.0f});
    auto& effect = spark.AddComponent<game::EffectVisual>();
    effect.shape = game::EffectVisual::Shape::Spark;
    effect.lifetime = 1000.0f;
  }
}

// One frame of the world at 1280×720 with SDL's software renderer: the cost a screenshot or a
// machine without a GPU pays per frame.
void BM_RenderStreetFrameSoftware(benchmark::State& state) {
  platform::Runtime::Reset();
  app::RegisterAnimationTypes();
  auto& scene = platform::SceneManager::SetActiveScene(std::make_unique<platform::Scene>("Bench"));
  BuildCrowd(scene);
  app::OffscreenRenderer renderer(1280, 720);
  if (!renderer.ok()) {
    state.SkipWithError(renderer.error().c_str());
    return;
  }
  for (auto _ : state) {
    renderer.RenderFrameOffscreen();
    benchmark::DoNotOptimize(renderer.surface()->pixels);
  }
  state.counters["figures"] = renderer.scene().world().lastStats().figures;
  platform::Runtime::Reset();
}
BENCHMARK(BM_RenderStreetFrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
