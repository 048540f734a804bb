/*
 * Builds objects from a blueprint on a repeating timer, parks them inactive under a container and
 * lends them out slot by slot. Init drops the old objects, resets the counters and starts the
 * timer. Each CreateObject tick then adds one object until poolCount is reached, and the tick that
 * reaches minObjectsToBeReady opens Get and calls onPoolReady. A failed creation logs its reason
 * and stops the timer, leaving the pool at the size it had.
 */
#include "enemies/SimplePoolScript.h"

#include <algorithm>

#include "enemies/IPooleable.h"
#include "enemies/IStoppeable.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/resources/FieldReader.h"

namespace game {

SimplePoolScript::SimplePoolScript() {
  // The name must match the string that FillPool and the CancelInvoke calls use.
  Expose("CreateObject", [this] { CreateObject(); });
}

void SimplePoolScript::Deserialize(platform::FieldReader& fields) {
  fields.Read("maxPoolCount", maxPoolCount);
  fields.Read("minObjectsToBeReady", minObjectsToBeReady, platform::Range::AtLeast(1));
  fields.ReadReference("objectContainer", objectContainer);
  fields.Read("sortPool", sortPool);
  if (maxPoolCount < 1) fields.Fail("maxPoolCount", "a pool must be able to hold at least one object");
}

void SimplePoolScript::Init(Blueprints prefabs, int requestedCount) {
  ClearPool();
  canPoolObject = false;
  poolPrefabs = std::move(prefabs);
  // With maxPoolCount 20, a request for 25 gives 20 and a request for 6 stays 6.
  poolCount = std::min(requestedCount, maxPoolCount);
  if (sortPool) {
    // Blueprints carry no order of their own; their resource paths give a stable one.
    std::stable_sort(poolPrefabs.begin(), poolPrefabs.end(), [](const auto& a, const auto& b) {
      // Null blueprints sort behind real ones and two nulls count as equal, so the order stays
      // valid and no null is dereferenced below.
      if (!a || !b) return static_cast<bool>(a) && !b;
      return a->resourcePath() < b->resourcePath();
    });
  }
  pooledObjects_.clear();
  currentPrefabIndex = 0;
  createdCount = 0;
  currentObjectIndex = 0;
  FillPool();
}

void SimplePoolScript::FillPool() {
  // A refill during filling replaces the running schedule; two would fill at twice the rate.
  CancelInvoke("CreateObject");
  // The first object comes one interval after the call, not at once.
  InvokeRepeating("CreateObject", kCreateInterval, kCreateInterval);
}

void SimplePoolScript::CreateObject() {
  if (createdCount >= maxPoolCount) {
    platform::Log::Info("Max Pool Count Reached");
    CancelInvoke("CreateObject");
    return;
  }
  if (currentPrefabIndex >= static_cast<int>(poolPrefabs.size()) || !poolPrefabs[currentPrefabIndex]) {
    FailCreation("no blueprint to create objects from");
    return;
  }
  if (!objectContainer) {
    FailCreation("no object container to create objects in");
    return;
  }
  const platform::Prefab& blueprint = *poolPrefabs[currentPrefabIndex];
  platform::Transform& container = objectContainer->transform();
  platform::GameObject* created =
      scene().Instantiate(blueprint, container.position(), container.rotation(), &container);
  if (!created) {
    FailCreation("blueprint \"" + blueprint.resourcePath() + "\" could not be built");
    return;
  }
  auto* pooleable = created->GetComponent<IPooleable>();
  if (!pooleable) {
    // Nothing half-made stays in the scene: an unmarked object would fight outside the pool.
    scene().Destroy(created);
    FailCreation("blueprint \"" + blueprint.resourcePath() + "\" carries no IPooleable");
    return;
  }
  pooleable->SetPooledFrom(&gameObject());
  created->SetActive(false);
  pooledObjects_.emplace_back(created);

  ++createdCount;
  if (createdCount >= minObjectsToBeReady && !canPoolObject) {
    // Set before the callback so that a handler can already call Get; it also keeps later ticks
    // from reporting ready again.
    canPoolObject = true;
    if (onPoolReady) onPoolReady();
  }
  if (createdCount >= poolCount) CancelInvoke("CreateObject");
}

void SimplePoolScript::FailCreation(const std::string& reason) {
  platform::Log::Error("SimplePoolScript " + gameObject().name() + ": " + reason);
  CancelInvoke("CreateObject");
}

platform::GameObject* SimplePoolScript::Get() {
  if (!canPoolObject || pooledObjects_.empty() || poolCount <= 0) return nullptr;
  platform::GameObject* found = nullptr;
  // Slots run up to poolCount while the pool is still filling, so the index can lie past the
  // objects made so far.
  if (currentObjectIndex < static_cast<int>(pooledObjects_.size())) {
    platform::GameObject* candidate = pooledObjects_[currentObjectIndex].get();
    if (candidate && !candidate->destroyed() && !candidate->activeInHierarchy()) found = candidate;
  }
  // The slot moves on even when nothing was found, so one busy object can't block the next call:
  // with poolCount 3 the index runs 0, 1, 2, 0.
  currentObjectIndex = (currentObjectIndex + 1) % poolCount;
  return found;
}

void SimplePoolScript::ClearPool() {
  for (const auto& ref : pooledObjects_) {
    if (ref) scene().Destroy(ref.get());
  }
  pooledObjects_.clear();
}

void SimplePoolScript::DisableAll() {
  for (const auto& ref : pooledObjects_) {
    if (ref) ref->SetActive(false);
  }
}

void SimplePoolScript::Stop() {
  for (const auto& ref : pooledObjects_) {
    if (!ref) continue;
    for (IStoppeable* stoppeable : ref->GetComponents<IStoppeable>()) stoppeable->Stop();
  }
}

}  // namespace game
