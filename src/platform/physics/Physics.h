#pragma once
#include <limits>
#include <vector>

#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

// Queries against the active scene's physics world. Layer masks are bits of Layers
// (Layers::Mask(layer)); inactive and destroyed objects are never found; trigger volumes are
// found unless `triggers` says Ignore. Touching counts as overlapping. With no active scene, or
// with a malformed shape (negative or non-finite sizes), nothing is found.
class Physics {
 public:
  static constexpr int AllLayers = Layers::Everything;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& rotation = math::Identity(), int layerMask = AllLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  // point0 and point1 are the centres of the capsule's end caps.
  static std::vector<Collider*> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               int layerMask = AllLayers,
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  static bool CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation = math::Identity(),
                       int layerMask = AllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  // `around`: the body of the unit that asks, when the probe is close about it; the step's list
  // of what stands still near that body answers for the grid.
  static bool CheckSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide,
                          const Rigidbody* around = nullptr);
  static bool CheckCapsule(const Vector3& point0, const Vector3& point1, float radius, int layerMask = AllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide,
                           const Rigidbody* around = nullptr);
  // CheckSphere for colliders of any object but `self`: a unit asking whether another is there.
  static bool CheckSphereForOthers(const GameObject& self, const Vector3& center, float radius,
                                   int layerMask = AllLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  // The nearest collider along `direction` (any length but zero) within maxDistance. A ray that
  // starts inside a collider does not report that collider.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                      int layerMask = AllLayers, RaycastHit* hit = nullptr,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide,
                      const Rigidbody* around = nullptr);
  // Re-reads every collider's transform, for a query right after teleporting objects.
  static void SyncTransforms();
};

}  // namespace platform
