#pragma once
#include <map>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace game {

class Pool;

// Serves short named effects from the pools placed under it.
class ExplosionManager : public platform::Component {
 public:
  void Init();
  void CreateDictionaryPool();
  void InitPools();

  void SpawnExplosion(const std::string& poolName, const platform::Vector3& position);
  void SpawnExplosion(Pool* pool, const platform::Vector3& position);
  // The pool of that name, or null (also once it has been destroyed).
  Pool* FindExplosionPoolWith(const std::string& poolName) const;

  const std::map<std::string, platform::WeakRef<Pool>>& poolDictionary() const { return poolDictionary_; }

 private:
  std::map<std::string, platform::WeakRef<Pool>> poolDictionary_;
};

}  // namespace game
