#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/resources/Prefab.h"

namespace game {

// One kind of effect: pre-made copies of a prototype, handed out while they are switched off.
class Pool : public platform::Component {
 public:
  std::string poolName;
  std::shared_ptr<const platform::Prefab> pooledObject;  // the prototype copies are made from
  // Each pooled object is a whole blueprint tree; beyond this a typo would eat the memory.
  static constexpr int kMaxPooled = 10000;
  int pooledAmount = 5;
  int maxPooledAmount = 10;
  bool willGrow = true;

  void Deserialize(platform::FieldReader& fields) override;

  void Init();
  void ResetPool();
  // The first copy that is switched off, or a new one while the pool may grow; null otherwise.
  platform::GameObject* GetPooledObject();
  void ClearPool();

  // The copies in creation order; an entry reads null once its copy has been destroyed.
  const std::vector<platform::WeakRef<platform::GameObject>>& pooledObjects() const { return pooledObjects_; }
  platform::Transform* container() const { return container_; }

 private:
  platform::GameObject* MakeCopy();

  std::vector<platform::WeakRef<platform::GameObject>> pooledObjects_;
  platform::Transform* container_ = nullptr;
};

}  // namespace game
