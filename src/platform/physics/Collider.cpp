#include "platform/physics/Collider.h"

#include <cstring>

#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/FieldReader.h"

namespace platform {

Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>()) {
      return body->isActiveAndEnabled() ? body : nullptr;
    }
  }
  return nullptr;
}

WorldShape Collider::worldShape() const {
  const ShapeKey key = shapeKey();
  // Bit for bit, so the memo hands back exactly what working it out again would.
  const bool sameFields = std::memcmp(key.data(), shapeKey_.data(), sizeof(ShapeKey)) == 0;
  if (shapeAt_ != 0 && sameFields && transform().UnchangedSince(shapeAt_)) return shape_;
  shape_ = ComputeWorldShape();
  shapeKey_ = key;
  shapeAt_ = Transform::Now();
  return shape_;
}

void Collider::Deserialize(FieldReader& fields) {
  fields.Read("center", center);
  fields.Read("isTrigger", isTrigger);
}

void Collider::OnEnable() { scene().System<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
  PhysicsWorld* world = scene().FindSystem<PhysicsWorld>();
  if (!world) return;
  // Deactivation, destruction and disabling each clear their flag before OnDisable; only a scene
  // being torn down disables a collider that is still enabled on a live, active object, and then
  // nobody should hear about the contacts it ends.
  const bool teardown = enabled() && gameObject().activeInHierarchy() && !gameObject().destroyed();
  world->Unregister(*this, !teardown);
}

void Collider::OnDestroy() {
  if (PhysicsWorld* world = scene().FindSystem<PhysicsWorld>()) world->Unregister(*this, false);
}

}  // namespace platform
