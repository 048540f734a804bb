#include "combat/Projectile.h"

#include "combat/IDamagable.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"

namespace game {
namespace {

constexpr float kTurnedAround = 180.0f;

}  // namespace

void Projectile::Deserialize(platform::FieldReader& fields) {
  fields.Read("speed", speed);
  fields.ReadEnum("direction", direction, {{"Right", DIRECTION::Right}, {"Left", DIRECTION::Left}});
  fields.Read("destroyOnHit", destroyOnHit);
  fields.ReadPrefab("EffectOnSpawn", EffectOnSpawn);
  fields.ReadObject("damage", [this](platform::FieldReader& record) { damage.Deserialize(record); });
}

void Projectile::Start() {
  // The shot itself is what strikes: enemies show the hit where it is and turn towards it.
  damage.inflictor.Set(&gameObject());
  if (auto* body = GetComponent<platform::Rigidbody>()) {
    body->velocity = platform::Vector3(speed * DirectionSign(direction), 0.0f, 0.0f);
  } else {
    platform::Log::Warning("No rigidbody component found on " + gameObject().name() + "; the projectile stays put");
  }
  if (auto* collider = GetComponent<platform::Collider>()) collider->isTrigger = true;
  const float yaw = direction == DIRECTION::Right ? kTurnedAround : 0.0f;
  transform().SetRotation(platform::math::Euler(platform::Vector3(0.0f, yaw, 0.0f)));
  if (EffectOnSpawn) scene().Instantiate(*EffectOnSpawn, transform().position(), platform::math::Identity());
}

void Projectile::OnTriggerEnter(platform::Collider& other) {
  // Already spent: a shot that is going away hurts no second enemy in the same step.
  if (gameObject().destroyed()) return;
  platform::GameObject& target = other.gameObject();
  if (!target.CompareTag("Enemy")) return;
  auto* receiver = target.GetComponent<IDamagable<DamageObject>>();
  if (!receiver) return;
  receiver->Hit(damage, direction);
  if (destroyOnHit) scene().Destroy(&gameObject());
}

}  // namespace game
