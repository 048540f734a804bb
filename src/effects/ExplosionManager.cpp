/*
 * Looks up effect pools by name and places effects taken from them. Init has to run first: it maps
 * the pools by name, then initialises each one. Until the map is filled, a lookup by name finds
 * null and the spawn is silently dropped. Pools are held weakly, so a destroyed one behaves like
 * an unknown name.
 */
#include "effects/ExplosionManager.h"

#include <vector>

#include "effects/Pool.h"
#include "platform/Log.h"

namespace game {

void ExplosionManager::Init() {
  CreateDictionaryPool();
  InitPools();
}

void ExplosionManager::CreateDictionaryPool() {
  poolDictionary_.clear();
  for (Pool* pool : GetComponentsInChildren<Pool>()) {
    // A pool disabled at this moment is left out, so InitPools skips it and its name spawns
    // nothing.
    if (!pool->enabled()) continue;
    // Names must be unique; the first pool keeps a name so a duplicate never hides it.
    if (!poolDictionary_.emplace(pool->poolName, pool).second) {
      platform::Log::Warning("ExplosionManager on " + gameObject().name() + ": a second pool is named \"" +
                             pool->poolName + "\"; only the first one is used");
    }
  }
}

void ExplosionManager::InitPools() {
  // Works on a copy of the names, so the loop holds no map iterator while Pool::Init runs, and
  // each pool is looked up afresh.
  std::vector<std::string> names;
  names.reserve(poolDictionary_.size());
  for (const auto& [name, pool] : poolDictionary_) names.push_back(name);
  for (const auto& name : names) {
    if (Pool* pool = FindExplosionPoolWith(name)) pool->Init();
  }
}

void ExplosionManager::SpawnExplosion(const std::string& poolName, const platform::Vector3& position) {
  SpawnExplosion(FindExplosionPoolWith(poolName), position);
}

void ExplosionManager::SpawnExplosion(Pool* pool, const platform::Vector3& position) {
  if (!pool) return;
  platform::GameObject* effect = pool->GetPooledObject();
  if (!effect) return;
  // Placed before activation, so code that runs on enabling already sees the final position.
  effect->transform().SetPosition(position);
  effect->SetActive(true);
}

Pool* ExplosionManager::FindExplosionPoolWith(const std::string& poolName) const {
  auto it = poolDictionary_.find(poolName);
  return it == poolDictionary_.end() ? nullptr : it->second.get();
}

}  // namespace game
