#include "effects/ExplosionManagerGateway.h"

#include "effects/ExplosionManager.h"

namespace game {

ExplosionManagerGateway::ExplosionManagerGateway(ExplosionManager* explosionManager)
    : explosionManager_(explosionManager) {}

void ExplosionManagerGateway::SpawnExplosion(const std::string& explosionName,
                                             const platform::Vector3& position) const {
  // The manager goes with its level; a gateway kept past that spawns nothing.
  if (ExplosionManager* manager = explosionManager_.get()) manager->SpawnExplosion(explosionName, position);
}

ExplosionManager* ExplosionManagerGateway::explosionManager() const { return explosionManager_.get(); }

}  // namespace game
