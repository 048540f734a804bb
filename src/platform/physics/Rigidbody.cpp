/*
 * Gathers forces between steps and turns them into velocity when the physics step asks, reads the
 * body's settings, and keeps the body in its scene's PhysicsWorld while it is enabled.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/FieldReader.h"

namespace platform {

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  switch (mode) {
    // With mass 2, a force of 10 adds an acceleration of 5, which a dt of 0.02 turns into 0.1 of
    // velocity.
    case ForceMode::Force: pendingAcceleration_ += force / mass; break;
    case ForceMode::Acceleration: pendingAcceleration_ += force; break;
    case ForceMode::Impulse: pendingVelocityChange_ += force / mass; break;
    case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
  }
}

void Rigidbody::ApplyPendingForces(float dt) {
  // Only the acceleration scales with dt. Both sums are then cleared, so no push counts in two
  // steps.
  velocity += pendingVelocityChange_ + pendingAcceleration_ * dt;
  ClearPendingForces();
}

void Rigidbody::ClearPendingForces() {
  pendingVelocityChange_ = Vector3(0.0f);
  pendingAcceleration_ = Vector3(0.0f);
}

Vector3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::Deserialize(FieldReader& fields) {
  fields.Read("mass", mass);
  // Negated so that NaN fails too; AddForce divides by this.
  if (!(mass > 0.0f)) fields.Fail("mass", "a body's mass must be above 0");
  fields.Read("useGravity", useGravity);
  fields.Read("isKinematic", isKinematic);
  fields.Read("freezeRotation", freezeRotation);
  fields.ReadLayerMask("contactLayers", contactLayers);
  fields.Read("velocity", velocity);
  fields.Read("angularVelocity", angularVelocity);
}

void Rigidbody::OnEnable() { scene().System<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = scene().FindSystem<PhysicsWorld>()) world->RemoveBody(*this);
}

}  // namespace platform
