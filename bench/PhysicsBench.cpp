// Physics cost on a 60-unit street: the fixed step, and one query at a time at spots along it,
// with 10, 100 and 1,000 colliders. Each query iteration is one query, so the reported time is
// the cost per query.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/Layers.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using platform::Layers;
using platform::Physics;
using platform::Vector3;

constexpr float kStageWidth = 60.0f;

// A street with a ground, two end walls and `count` colliders in all: a quarter fighters
// (capsule and body), a quarter pickups (trigger spheres), the rest crates.
class Street {
 public:
  explicit Street(int count) {
    platform::Runtime::Reset();
    scene_ = &platform::SceneManager::SetActiveScene(std::make_unique<platform::Scene>("Bench"));
    Solid("Ground", {kStageWidth / 2, -0.5f, 0}, {kStageWidth, 1, 8});
    Solid("WallLeft", {-0.5f, 2, 0}, {1, 4, 8});
    Solid("WallRight", {kStageWidth + 0.5f, 2, 0}, {1, 4, 8});
    std::mt19937 random(42);
    std::uniform_real_distribution<float> x(0.5f, kStageWidth - 0.5f), z(-3.0f, 3.0f);
    for (int i = 3; i < count; ++i) {
      platform::GameObject& o = scene_->CreateGameObject("Thing");
      if (i % 4 == 0) {
        o.SetLayer(i % 8 == 0 ? Layers::Player : Layers::Enemy);
        o.transform().SetPosition({x(random), 0.5f, z(random)});
        auto& capsule = o.AddComponent<platform::CapsuleCollider>();
        capsule.center = {0, 0.9f, 0};
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        o.AddComponent<platform::Rigidbody>();
      } else if (i % 4 == 1) {
        o.transform().SetPosition({x(random), 0.3f, z(random)});
        auto& sphere = o.AddComponent<platform::SphereCollider>();
        sphere.radius = 0.3f;
        sphere.isTrigger = true;
      } else {
        o.SetLayer(Layers::DestroyableObject);
        o.transform().SetPosition({x(random), 0.5f, z(random)});
        o.AddComponent<platform::BoxCollider>();
      }
    }
    platform::Runtime::Frame(0.02f);  // one step: everything settles into the grid
    std::uniform_real_distribution<float> y(0.0f, 2.0f);
    for (int i = 0; i < 256; ++i) spots_.push_back({x(random), y(random), z(random)});
  }
  ~Street() { platform::Runtime::Reset(); }

  platform::PhysicsWorld& world() { return scene_->System<platform::PhysicsWorld>(); }
  const Vector3& Spot(size_t i) const { return spots_[i & 255]; }

 private:
  void Solid(const char* name, const Vector3& at, const Vector3& size) {
    platform::GameObject& o = scene_->CreateGameObject(name);
    o.SetLayer(Layers::Environment);
    o.transform().SetPosition(at);
    o.AddComponent<platform::BoxCollider>().size = size;
  }

  platform::Scene* scene_;
  std::vector<Vector3> spots_;
};

const int kHitMask = Layers::GetMask({"Enemy", "DestroyableObject"});
const int kGroundMask = Layers::Mask(Layers::Environment);

void BM_PhysicsFixedStep(benchmark::State& state) {
  Street street(static_cast<int>(state.range(0)));
  auto& world = street.world();
  for (auto _ : state) world.FixedStep(0.02f);
  state.counters["colliders"] = static_cast<double>(world.colliderCount());
}

// A fighter's attack: a hit box beside him.
void BM_OverlapBox(benchmark::State& state) {
  Street street(static_cast<int>(state.range(0)));
  size_t i = 0;
  size_t found = 0;
  for (auto _ : state) {
    auto hits = Physics::OverlapBox(street.Spot(i++) + Vector3(0, 1, 0), {0.6f, 0.4f, 0.3f}, platform::math::Identity(),
                                    kHitMask);
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits/query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

// The wall probe in front of a unit.
void BM_OverlapSphere(benchmark::State& state) {
  Street street(static_cast<int>(state.range(0)));
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Physics::OverlapSphere(street.Spot(i++), 0.3f));
}

void BM_OverlapCapsule(benchmark::State& state) {
  Street street(static_cast<int>(state.range(0)));
  size_t i = 0;
  for (auto _ : state) {
    const Vector3& at = street.Spot(i++);
    benchmark::DoNotOptimize(Physics::OverlapCapsule(at + Vector3(0, 0.9f, 0), at + Vector3(0, 0.2f, 0), 0.3f));
  }
}

// The grounded test every unit makes every step.
void BM_CheckCapsule(benchmark::State& state) {
  Street street(static_cast<int>(state.range(0)));
  size_t i = 0;
  for (auto _ : state) {
    // One spot per step; reading i++ and i in one call left the order to the compiler.
    const Vector3& spot = street.Spot(i++);
    const Vector3 feet(spot.x, 0.0f, spot.z);
    benchmark::DoNotOptimize(
        Physics::CheckCapsule(feet + Vector3(0, 0.9f, 0), feet + Vector3(0, 0.2f, 0), 0.3f, kGroundMask));
  }
}

void BM_CheckSphere(benchmark::State& state) {
  Street street(static_cast<int>(state.range(0)));
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Physics::CheckSphere(street.Spot(i++), 0.3f));
}

// The cliff probe: a short ray straight down.
void BM_RaycastDown(benchmark::State& state) {
  Street street(static_cast<int>(state.range(0)));
  size_t i = 0;
  platform::RaycastHit hit;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        Physics::Raycast(street.Spot(i++) + Vector3(0, 0.3f, 0), {0, -1, 0}, 1.0f, Physics::AllLayers, &hit));
  }
}

// Along the street: crosses a whole row of cells.
void BM_RaycastAcross(benchmark::State& state) {
  Street street(static_cast<int>(state.range(0)));
  size_t i = 0;
  platform::RaycastHit hit;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Physics::Raycast(street.Spot(i++), {1, 0, 0}, 20.0f, Physics::AllLayers, &hit));
  }
}

// Twenty colliders around the query and `count` more on another street 100 units away: the
// far ones should cost next to nothing.
void BM_OverlapSphereFarAway(benchmark::State& state) {
  platform::Runtime::Reset();
  platform::Scene& scene = platform::SceneManager::SetActiveScene(std::make_unique<platform::Scene>("Bench"));
  std::mt19937 random(3);
  std::uniform_real_distribution<float> near(0.0f, 6.0f), far(100.0f, 100.0f + kStageWidth), z(-3.0f, 3.0f);
  const auto place = [&](float x) {
    platform::GameObject& o = scene.CreateGameObject("Thing");
    o.transform().SetPosition({x, 0.5f, z(random)});
    o.AddComponent<platform::SphereCollider>().radius = 0.3f;
  };
  for (int i = 0; i < 20; ++i) place(near(random));
  for (int i = 0; i < state.range(0); ++i) place(far(random));
  platform::Runtime::Frame(0.02f);
  std::vector<Vector3> spots;
  for (int i = 0; i < 256; ++i) spots.push_back({near(random), 0.5f, z(random)});
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Physics::OverlapSphere(spots[i++ & 255], 0.5f));
  platform::Runtime::Reset();
}

}  // namespace

BENCHMARK(BM_PhysicsFixedStep)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_OverlapBox)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_OverlapSphere)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_OverlapCapsule)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_CheckCapsule)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_CheckSphere)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_RaycastDown)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_RaycastAcross)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_OverlapSphereFarAway)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);
