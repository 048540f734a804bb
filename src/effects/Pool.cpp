/*
 * Keeps copies of one prototype for reuse, with a copy's active state as the only mark of whether
 * it is taken. ResetPool fills the pool with switched-off copies, GetPooledObject hands out the
 * first inactive one, and switching a copy off returns it.
 */
#include "effects/Pool.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/resources/FieldReader.h"

namespace game {

void Pool::Deserialize(platform::FieldReader& fields) {
  fields.Read("poolName", poolName);
  fields.ReadPrefab("pooledObject", pooledObject);
  fields.Read("pooledAmount", pooledAmount, platform::Range::Between(0, kMaxPooled));
  fields.Read("maxPooledAmount", maxPooledAmount, platform::Range::Between(0, kMaxPooled));
  fields.Read("willGrow", willGrow);
}

void Pool::Init() {
  container_ = &transform();
  // Forgets earlier copies without destroying them, so the ClearPool inside ResetPool finds none.
  pooledObjects_.clear();
  ResetPool();
}

void Pool::ResetPool() {
  ClearPool();
  pooledObjects_.clear();
  if (!container_) container_ = &transform();
  if (!pooledObject) {
    platform::Log::Error("Pool \"" + poolName + "\" on " + gameObject().name() + " has no prototype to copy");
    return;
  }
  for (int i = 0; i < pooledAmount; ++i) {
    platform::GameObject* copy = MakeCopy();
    if (!copy) return;  // malformed prototype, already logged by the loader
    copy->SetActive(false);
    pooledObjects_.emplace_back(copy);
  }
}

platform::GameObject* Pool::GetPooledObject() {
  // Copies destroyed behind the pool's back (or by ClearPool this frame) are no longer copies.
  std::erase_if(pooledObjects_,
                [](const platform::WeakRef<platform::GameObject>& ref) { return !ref || ref->destroyed(); });
  for (const auto& ref : pooledObjects_) {
    // Returned still switched off: until the caller activates it, another request gets the same
    // copy.
    if (!ref->activeInHierarchy()) return ref.get();
  }
  if (!willGrow) return nullptr;
  // Limits growth only, not the initial fill: with pooledAmount 5 and maxPooledAmount 8, at most 3
  // more are made while those 5 exist.
  if (static_cast<int>(pooledObjects_.size()) >= maxPooledAmount) return nullptr;
  if (!pooledObject) return nullptr;
  platform::GameObject* copy = MakeCopy();  // keeps the prototype's own active state
  if (copy) pooledObjects_.emplace_back(copy);
  return copy;
}

void Pool::ClearPool() {
  // Leaves the references in the list; ResetPool empties it afterwards, and GetPooledObject drops
  // destroyed ones.
  for (const auto& ref : pooledObjects_) {
    if (ref) scene().Destroy(ref.get());
  }
}

platform::GameObject* Pool::MakeCopy() {
  platform::Transform* parent = container_ ? container_ : &transform();
  return scene().Instantiate(*pooledObject, parent->position(), parent->rotation(), parent);
}

}  // namespace game
