#pragma once
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace game {

class ExplosionManager;

// The door game code uses to show a named effect. Cheap to copy; a gateway over no manager
// (or over a manager that has gone with its level) spawns nothing.
class ExplosionManagerGateway {
 public:
  ExplosionManagerGateway() = default;
  explicit ExplosionManagerGateway(ExplosionManager* explosionManager);

  void SpawnExplosion(const std::string& explosionName, const platform::Vector3& position) const;

  // The manager calls are forwarded to; null when there is none or it was destroyed.
  ExplosionManager* explosionManager() const;

 private:
  platform::WeakRef<ExplosionManager> explosionManager_;
};

}  // namespace game
