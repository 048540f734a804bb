#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/resources/Prefab.h"

namespace game {

using OnPoolReady = std::function<void()>;

// Makes a wave's objects ahead of time, one a second, keeps them inactive and hands out an idle
// one on request. Reports ready once it holds minObjectsToBeReady objects.
class SimplePoolScript : public platform::Component {
 public:
  using Blueprints = std::vector<std::shared_ptr<const platform::Prefab>>;
  static constexpr float kCreateInterval = 1.0f;

  SimplePoolScript();

  int maxPoolCount = 20;
  Blueprints poolPrefabs;
  int poolCount = 0;
  int minObjectsToBeReady = 1;
  int createdCount = 0;
  int currentObjectIndex = 0;
  int currentPrefabIndex = 0;
  platform::GameObject* objectContainer = nullptr;
  bool sortPool = false;
  bool canPoolObject = false;
  OnPoolReady onPoolReady;

  void Deserialize(platform::FieldReader& fields) override;

  void Init(Blueprints prefabs, int requestedCount);
  void FillPool();
  void CreateObject();
  // An idle object from the current slot, or null; a busy slot yields null even if others are idle.
  platform::GameObject* Get();
  void ClearPool();
  void DisableAll();
  void Stop();

  // Created objects in creation order; an entry reads null once its object is gone.
  const std::vector<platform::WeakRef<platform::GameObject>>& pooledObjects() const { return pooledObjects_; }

 private:
  void FailCreation(const std::string& reason);

  std::vector<platform::WeakRef<platform::GameObject>> pooledObjects_;
};

}  // namespace game
