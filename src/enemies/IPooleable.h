#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace game {

// Marks an object that came from a pool and remembers which pool made it.
class IPooleable : public platform::Component {
 public:
  platform::GameObject* PooledFrom() const { return pooledFrom_.get(); }
  void SetPooledFrom(platform::GameObject* pool) { pooledFrom_.Set(pool); }

 private:
  platform::WeakRef<platform::GameObject> pooledFrom_;
};

}  // namespace game
