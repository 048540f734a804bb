/*
 * Answers shape and ray queries by handing them to the PhysicsWorld of the active scene. Nothing
 * is kept between calls: the world is looked up anew, so a scene change takes effect at the next
 * query. Overlap and Check calls test their sizes, then build a WorldShape; the world filters by
 * layer and trigger and runs the exact tests.
 */
#include "platform/physics/Physics.h"

#include <cmath>

#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

PhysicsWorld* World() {
  Scene* scene = SceneManager::ActiveScene();
  return scene ? scene->FindSystem<PhysicsWorld>() : nullptr;
}

// Zero passes, so a sphere of radius 0 acts as a point probe; NaN and infinity fail isfinite. The
// world tests box extents only for being finite, so a negative one has to be stopped here.
bool ValidSize(float v) { return std::isfinite(v) && v >= 0.0f; }
bool ValidSize(const Vector3& v) { return ValidSize(v.x) && ValidSize(v.y) && ValidSize(v.z); }

}  // namespace

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& rotation, int layerMask,
                                           QueryTriggerInteraction triggers) {
  PhysicsWorld* world = World();
  if (!world || !ValidSize(halfExtents)) return {};
  // Results come back in the order the colliders were registered, whatever the grid layout.
  return world->Overlap(WorldShape::Box(center, rotation, halfExtents), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  PhysicsWorld* world = World();
  if (!world || !ValidSize(radius)) return {};
  return world->Overlap(WorldShape::Sphere(center, radius), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               int layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* world = World();
  if (!world || !ValidSize(radius)) return {};
  return world->Overlap(WorldShape::Capsule(point0, point1, radius), layerMask, triggers);
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation, int layerMask,
                       QueryTriggerInteraction triggers) {
  PhysicsWorld* world = World();
  return world && ValidSize(halfExtents) &&
         world->Check(WorldShape::Box(center, rotation, halfExtents), layerMask, triggers);
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers,
                          const Rigidbody* around) {
  PhysicsWorld* world = World();
  return world && ValidSize(radius) &&
         world->Check(WorldShape::Sphere(center, radius), layerMask, triggers, nullptr, around);
}

bool Physics::CheckCapsule(const Vector3& point0, const Vector3& point1, float radius, int layerMask,
                           QueryTriggerInteraction triggers, const Rigidbody* around) {
  PhysicsWorld* world = World();
  return world && ValidSize(radius) &&
         world->Check(WorldShape::Capsule(point0, point1, radius), layerMask, triggers, nullptr, around);
}

bool Physics::CheckSphereForOthers(const GameObject& self, const Vector3& center, float radius, int layerMask,
                                   QueryTriggerInteraction triggers) {
  PhysicsWorld* world = World();
  // Only colliders sitting directly on `self` are skipped; one on a child object still counts as
  // another.
  return world && ValidSize(radius) && world->Check(WorldShape::Sphere(center, radius), layerMask, triggers, &self);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RaycastHit* hit, QueryTriggerInteraction triggers, const Rigidbody* around) {
  PhysicsWorld* world = World();
  // The world normalises the direction, so (0, 0, 2) with maxDistance 5 reaches 5 units, not 10.
  // On a miss `hit` is left untouched.
  return world && world->Raycast(origin, direction, maxDistance, layerMask, triggers, hit, around);
}

void Physics::SyncTransforms() {
  // Queries re-read all transforms only once the frame or fixed step has changed, so a collider
  // teleported since then may still be looked up at its old place.
  if (PhysicsWorld* world = World()) world->SyncTransforms();
}

}  // namespace platform
