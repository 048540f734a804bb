// The shipped street fight, one frame at a time: the real scene, the bot at the keys and a crowd
// of punks that engage the fighter. The waves are kept out of it so the crowd stays the size
// asked for. Beside it, a flat loop that does only the essential work for the same crowd (move,
// the same physics queries, the same animation stepping), so the runtime's overhead shows as a
// ratio. Also: simulation throughput of the fight as shipped, scene load time, building an enemy
// from its blueprint (its assets loaded already, as a preloaded wave's are, or read from the
// files), input latency.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BenchSandbox.h"
#include "app/bot/AutoplayBot.h"
#include "app/headless/HeadlessRunner.h"
#include "app/registration/ComponentRegistration.h"
#include "combat/INPUTTYPE.h"
#include "combat/InputManager.h"
#include "combat/UnitState.h"
#include "enemies/ENEMYTACTIC.h"
#include "enemies/EnemyAI.h"
#include "enemies/MyEnemy.h"
#include "enemies/MyEnemyWaveSystem.h"
#include "flow/LevelInit.h"
#include "flow/MyGameManager.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Resources.h"

namespace {

using platform::Vector3;

constexpr float kFrame = app::HeadlessRunner::kFrameTime;
constexpr const char* kFightScene = "01_Street";
constexpr float kFightSpread = 56.0f;  // the length of street CrowdSpot spreads a crowd over

// Where the i-th punk of a crowd stands: the first ten in a ring around the fighter, the rest
// spread along the whole street (x -12..44) and its depth, as a long fight would leave them.
Vector3 CrowdSpot(int i, const Vector3& fighter) {
  const float z = -1.8f + 3.6f * static_cast<float>(i % 11) / 10.0f;
  if (i < 10) return {fighter.x + (i % 2 ? 1.0f : -1.0f) * (1.5f + 0.4f * static_cast<float>(i / 2)), 0.0f, z};
  const float golden = std::fmod(static_cast<float>(i) * 0.6180339887f, 1.0f);
  return {-12.0f + kFightSpread * golden, 0.0f, z};
}

// Benchmarks write no saves or analytics into the user's data folder and print no info lines.
void QuietSandbox() { bench_support::UseThrowawayDataFolder(); }

// Fresh runtime, the shipped fight loaded the way the launcher does it.
platform::Scene* LoadFight() {
  QuietSandbox();
  platform::Runtime::Reset();
  game::InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;
  app::RegisterGameTypes();
  platform::Random::InitState(7);
  if (!platform::SceneManager::LoadSceneNow(kFightScene)) return nullptr;
  return platform::SceneManager::ActiveScene();
}

// The game manager starts the waves a few seconds in; without its wave system it never does.
void KeepWavesOut(platform::Scene& scene) {
  auto* manager = scene.FindObjectOfType<game::MyGameManager>(true);
  if (!manager || !manager->enemyWaveSystem) return;
  manager->enemyWaveSystem->Stop();
  manager->enemyWaveSystem->StopAllCoroutines();
  manager->enemyWaveSystem->SetEnabled(false);
  manager->enemyWaveSystem = nullptr;
}

// Punks released as the wave system releases them: placed, given a level, made active, told to
// engage. They stand in a band around the fighter, both sides, across the street's depth.
int ReleasePunks(platform::Scene& scene, int count) {
  auto prefab = platform::Resources::LoadPrefab("Enemies/Punk");
  if (!prefab) return 0;
  auto* init = scene.FindObjectOfType<game::LevelInit>(true);
  const game::ExplosionManagerGateway gateway =
      init ? init->ProvideExplosionManagerGateway().value_or(game::ExplosionManagerGateway())
           : game::ExplosionManagerGateway();
  platform::GameObject* player = scene.FindGameObjectWithTag("Player");
  const Vector3 at = player ? player->transform().position() : Vector3(0.0f);
  int released = 0;
  for (int i = 0; i < count; ++i) {
    platform::GameObject* enemy = scene.Instantiate(*prefab, CrowdSpot(i, at), platform::math::Identity());
    if (!enemy) continue;
    enemy->SetActive(false);
    if (auto* record = enemy->GetComponent<game::MyEnemy>()) record->Init(0, gateway, "Punk");
    enemy->SetActive(true);
    if (auto* ai = enemy->GetComponent<game::EnemyAI>()) ai->SetEnemyTactic(game::ENEMYTACTIC::ENGAGE);
    ++released;
  }
  return released;
}

int ActiveEnemies(platform::Scene& scene) {
  int n = 0;
  for (auto* enemy : scene.FindGameObjectsWithTag("Enemy")) n += enemy->activeInHierarchy() ? 1 : 0;
  return n;
}

// One frame of the fight with a crowd of `range(0)` punks, the bot playing, averaged over the
// same ten seconds of the fight for every crowd size: the crowd walking in and closing on the
// fighter. Left to pick its own count, the benchmark times a small crowd for minutes, long after
// it has gathered round the fighter and stopped walking, and a large one for seconds, and the
// two figures no longer compare.
constexpr int kTimedFrames = 600;

void BM_FightFrame(benchmark::State& state) {
  platform::Scene* scene = LoadFight();
  if (!scene) {
    state.SkipWithError("the fight scene does not load");
    return;
  }
  KeepWavesOut(*scene);
  const int released = ReleasePunks(*scene, static_cast<int>(state.range(0)));
  app::AutoplayBot bot;
  for (int i = 0; i < 30; ++i) {  // let everyone wake and land
    bot.Tick(kFrame);
    platform::Runtime::Frame(kFrame);
  }
  for (auto _ : state) {
    bot.Tick(kFrame);
    platform::Runtime::Frame(kFrame);
  }
  state.counters["released"] = released;
  if (platform::Scene* now = platform::SceneManager::ActiveScene()) {
    state.counters["activeAtEnd"] = ActiveEnemies(*now);
    state.counters["colliders"] = static_cast<double>(now->System<platform::PhysicsWorld>().colliderCount());
  }
  platform::Runtime::Reset();
}
BENCHMARK(BM_FightFrame)
    ->Arg(2)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kTimedFrames);

// The same crowd with only the work a frame cannot skip: each punk walks toward the fighter
// under gravity, makes the grounded test, the wall probe and the attack box query an AI makes,
// and steps its animator with the punk controller. Each has a body that stands apart from the
// others, as the fight's punks do, so the physics step (stepped once, nothing else of the
// runtime runs) does the same push-out from walls and the same contact pass as the fight's.
// `spread` is the street's length the crowd stands on (56 in the fight).
class FlatCrowd {
 public:
  explicit FlatCrowd(int count, float spread = kFightSpread) {
    platform::Runtime::Reset();
    app::RegisterGameTypes();
    scene_ = &platform::SceneManager::SetActiveScene(std::make_unique<platform::Scene>("Flat"));
    const float left = -13.0f, right = -12.0f + spread + 1.0f, middle = (left + right) / 2, length = right - left + 24;
    Solid({middle, -0.5f, 0}, {length, 1, 12});
    Solid({left, 2, 0}, {1, 6, 12});
    Solid({right, 2, 0}, {1, 6, 12});
    Solid({middle, 2, -2.6f}, {length, 6, 1});
    Solid({middle, 2, 2.6f}, {length, 6, 1});
    auto controller = platform::Resources::Load<platform::AnimatorController>("Animations/Punk/PunkController");
    const int units = platform::Layers::Mask(platform::Layers::Enemy);
    for (int i = 0; i < count; ++i) {
      platform::GameObject& o = scene_->CreateGameObject("Punk");
      o.SetLayer(platform::Layers::Enemy);
      Vector3 at = CrowdSpot(i, Vector3(0.0f));
      if (i >= 10) at.x = -12.0f + (at.x + 12.0f) * spread / kFightSpread;
      o.transform().SetPosition(at);
      auto& capsule = o.AddComponent<platform::CapsuleCollider>();
      capsule.center = {0, 0.9f, 0};
      capsule.radius = 0.3f;
      capsule.height = 1.8f;
      // Moved by the loop below, not by the step: the step only keeps it out of walls and others.
      auto& body = o.AddComponent<platform::Rigidbody>();
      body.useGravity = false;
      body.freezeRotation = true;
      body.contactLayers = units;
      auto& animator = o.AddComponent<platform::Animator>();
      animator.SetController(controller);
      // The animators are stepped by hand below, not by the scene's animation system.
      animator.SetEnabled(false);
      units_.push_back({&o, &body, &animator, Vector3(0.0f)});
    }
    platform::Runtime::Frame(kFrame);
  }
  ~FlatCrowd() { platform::Runtime::Reset(); }

  void Frame() {
    static const int kGround = platform::Layers::Mask(platform::Layers::Environment);
    static const int kTargets = platform::Layers::GetMask({"Player", "DestroyableObject"});
    static const int kWalls = platform::Layers::Mask(platform::Layers::Environment);
    const Vector3 gravity(0.0f, -9.81f, 0.0f);
    for (Unit& u : units_) {
      platform::Transform& t = u.object->transform();
      Vector3 p = t.position();
      const float toward = p.x > 0.0f ? -1.0f : 1.0f;
      u.velocity.x = toward * 1.5f;
      u.velocity += gravity * kFrame;
      // Made around the unit's body, as the enemies' probes are.
      const bool grounded =
          platform::Physics::CheckCapsule(p + Vector3(0, 0.9f, 0), p + Vector3(0, 0.2f, 0), 0.31f, kGround,
                                          platform::QueryTriggerInteraction::Collide, u.body);
      if (grounded && u.velocity.y < 0.0f) u.velocity.y = 0.0f;
      const bool wall = !platform::Physics::OverlapSphere(p + Vector3(toward * 0.4f, 1.0f, 0), 0.3f, kWalls).empty();
      if (wall) u.velocity.x = 0.0f;
      p += u.velocity * kFrame;
      if (p.y < 0.0f) p.y = 0.0f;
      t.SetPosition(p);
      auto hits = platform::Physics::OverlapBox(p + Vector3(toward * 0.7f, 1.4f, 0), {0.45f, 0.45f, 0.45f},
                                                platform::math::Identity(), kTargets);
      benchmark::DoNotOptimize(hits.data());
      u.animator->Step(kFrame);
    }
    scene_->System<platform::PhysicsWorld>().FixedStep(kFrame);
  }

 private:
  struct Unit {
    platform::GameObject* object;
    platform::Rigidbody* body;
    platform::Animator* animator;
    Vector3 velocity;
  };
  void Solid(const Vector3& at, const Vector3& size) {
    platform::GameObject& o = scene_->CreateGameObject("Wall");
    o.SetLayer(platform::Layers::Environment);
    o.transform().SetPosition(at);
    o.AddComponent<platform::BoxCollider>().size = size;
  }

  platform::Scene* scene_;
  std::vector<Unit> units_;
};

void BM_FlatCrowdFrame(benchmark::State& state) {
  FlatCrowd crowd(static_cast<int>(state.range(0)));
  for (int i = 0; i < 30; ++i) crowd.Frame();
  for (auto _ : state) crowd.Frame();
}
BENCHMARK(BM_FlatCrowdFrame)->Arg(2)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same loop at constant density: the street grows with the crowd (a thousand punks on the
// fight's 56 units), so the cost per punk should stay flat from 1,000 to 10,000.
void BM_FlatCrowdFrameDense(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  FlatCrowd crowd(count, kFightSpread * static_cast<float>(count) / 1000.0f);
  for (int i = 0; i < 30; ++i) crowd.Frame();
  for (auto _ : state) crowd.Frame();
}
BENCHMARK(BM_FlatCrowdFrameDense)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(300);

// Throughput, one core, the bot playing, 60 game seconds per iteration from a fresh load (load
// excluded); the counter is simulated frames per wall second. Arg 0: the fight as shipped, waves
// on (few punks are up at a time, and once the fighter is down the frames get cheap). Arg N: the
// waves kept out and N punks engaging all along.
void BM_FightThroughput(benchmark::State& state) {
  double frames = 0.0;
  double seconds = 0.0;
  double enemies = 0.0;
  double samples = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    platform::Scene* scene = LoadFight();
    if (!scene) {
      state.SkipWithError("the fight scene does not load");
      return;
    }
    if (state.range(0) > 0) {
      KeepWavesOut(*scene);
      ReleasePunks(*scene, static_cast<int>(state.range(0)));
    }
    app::AutoplayBot bot;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const int total = static_cast<int>(60.0f / kFrame);
    for (int i = 0; i < total; ++i) {
      bot.Tick(kFrame);
      platform::Runtime::Frame(kFrame);
      if (i % 120 == 0 && platform::SceneManager::ActiveScene()) {
        enemies += ActiveEnemies(*platform::SceneManager::ActiveScene());
        samples += 1.0;
      }
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    frames += total;
  }
  state.counters["framesPerSecond"] = seconds > 0 ? frames / seconds : 0.0;
  state.counters["meanActiveEnemies"] = samples > 0 ? enemies / samples : 0.0;
  platform::Runtime::Reset();
}
BENCHMARK(BM_FightThroughput)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(3);

// Loading the fight headless: managers, UI, fighter, stage, from the content files.
void BM_FightSceneLoad(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    QuietSandbox();
    platform::Runtime::Reset();
    game::InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;
    app::RegisterGameTypes();
    state.ResumeTiming();
    if (!platform::SceneManager::LoadSceneNow(kFightScene)) {
      state.SkipWithError("the fight scene does not load");
      return;
    }
  }
  platform::Runtime::Reset();
}
BENCHMARK(BM_FightSceneLoad)->Unit(benchmark::kMillisecond);

// One enemy built from its blueprint into the loaded fight, as a wave's pool builds one a second
// while the fight goes on: the cost of the frame that builds it. Arg 1: with every asset read
// from the files first, as the first of a kind would be without the wave system's preload.
void BM_EnemyFromBlueprint(benchmark::State& state) {
  QuietSandbox();
  platform::Runtime::Reset();
  game::InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;
  app::RegisterGameTypes();
  if (!platform::SceneManager::LoadSceneNow(kFightScene)) {
    state.SkipWithError("the fight scene does not load");
    return;
  }
  platform::Scene& scene = *platform::SceneManager::ActiveScene();
  auto prefab = platform::Resources::LoadPrefab("Enemies/Punk");
  if (!prefab) {
    state.SkipWithError("no punk blueprint");
    return;
  }
  const bool cold = state.range(0) == 1;
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      platform::Resources::ClearCache();
      state.ResumeTiming();
      prefab = platform::Resources::LoadPrefab("Enemies/Punk");
    }
    platform::GameObject* enemy = scene.Instantiate(*prefab, Vector3(0.0f), platform::math::Identity());
    benchmark::DoNotOptimize(enemy);
    enemy->SetActive(false);
    state.PauseTiming();
    scene.Destroy(enemy);
    platform::Runtime::Frame(kFrame);  // destruction happens at the frame's end
    state.ResumeTiming();
  }
  platform::Runtime::Reset();
}
BENCHMARK(BM_EnemyFromBlueprint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Input latency in frames: the fighter stands idle, Punch goes down, frames run until his state
// leaves IDLE. 1 means the press shows in the very frame that polls it. Reported as a counter;
// 0 means the state never changed within a second (a fault to look into).
void BM_InputLatencyFrames(benchmark::State& state) {
  double worst = 0.0;
  double total = 0.0;
  double presses = 0.0;
  bool missed = false;
  for (auto _ : state) {
    state.PauseTiming();
    platform::Scene* scene = LoadFight();
    if (!scene) {
      state.SkipWithError("the fight scene does not load");
      return;
    }
    KeepWavesOut(*scene);
    for (int i = 0; i < 60; ++i) platform::Runtime::Frame(kFrame);  // settle: land, idle
    platform::GameObject* player = platform::SceneManager::ActiveScene()->FindGameObjectWithTag("Player");
    auto* unit = player ? player->GetComponent<game::UnitState>() : nullptr;
    if (!unit) {
      state.SkipWithError("no fighter with a unit state in the fight");
      return;
    }
    state.ResumeTiming();
    int frames = 0;
    platform::Input::SetKey(platform::KeyCode::Z, true);
    for (int i = 1; i <= 60; ++i) {
      platform::Runtime::Frame(kFrame);
      if (unit->currentState() != game::UNITSTATE::IDLE) {
        frames = i;
        break;
      }
    }
    platform::Input::SetKey(platform::KeyCode::Z, false);
    total += frames;
    presses += 1.0;
    if (frames == 0) {
      missed = true;
      break;
    }
    worst = std::max(worst, static_cast<double>(frames));
  }
  state.counters["latencyFrames"] = missed || presses == 0 ? 0.0 : total / presses;
  state.counters["worstFrames"] = missed ? 0.0 : worst;
  platform::Runtime::Reset();
}
BENCHMARK(BM_InputLatencyFrames)->Iterations(5);

}  // namespace
