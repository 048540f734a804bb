/*
 * Gives content the names of the rigid body and the box, sphere and capsule colliders. Nothing
 * here is hooked into the runtime's reset, so a collider type added later needs just its own
 * Register line.
 */
#include "app/registration/Registrations.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/resources/ComponentRegistry.h"

namespace app {

// Bodies and colliders, as content names them.
void RegisterPhysicsTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<platform::Rigidbody>("Rigidbody");
  ComponentRegistry::Register<platform::BoxCollider>("BoxCollider");
  ComponentRegistry::Register<platform::SphereCollider>("SphereCollider");
  ComponentRegistry::Register<platform::CapsuleCollider>("CapsuleCollider");
}

}  // namespace app
