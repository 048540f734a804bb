#pragma once
#include "platform/Math.h"

namespace platform {

class Collider;
class Rigidbody;

// Where a ray first met a collider.
struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider moves with, if any
  Vector3 point{0.0f};
  Vector3 normal{0.0f};  // of the surface, facing the ray's origin
  float distance = 0.0f;
};

}  // namespace platform
