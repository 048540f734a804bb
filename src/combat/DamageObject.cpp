/*
 * Loads an attack record and answers where its hit box lies and where its attacker stands.
 * Deserialize fills the authored fields, then Init turns the trigger name into its id; inflictor
 * is not authored and is set at run time. The geometry methods only compute from the fields and
 * change nothing.
 */
#include "combat/DamageObject.h"

#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/resources/FieldReader.h"

namespace game {

void DamageObject::Init() {
  // A named trigger replaces any authored hash; without a name the authored hash stays.
  if (!animTrigger.empty()) animTriggerHash = platform::Animator::StringToHash(animTrigger);
}

platform::Vector3 DamageObject::GetColliderPosition(DIRECTION direction) const {
  const platform::Vector3 up(0.0f, 1.0f, 0.0f);
  const platform::Vector3 right(1.0f, 0.0f, 0.0f);
  // With collDistance 0.5 and collHeight 1, facing Left gives (-0.5, 1, 0). The box is never
  // shifted in depth.
  return up * collHeight + right * DirectionSign(direction) * collDistance;
}

// A CollSize of 0.8 gives 0.4 on each axis.
platform::Vector3 DamageObject::GetBoxHitSize() const { return platform::Vector3(CollSize) * 0.5f; }

platform::Vector3 DamageObject::GetInflictorPosition() const {
  if (platform::GameObject* attacker = inflictor.get()) return attacker->transform().position();
  return platform::Vector3(0.0f);
}

void DamageObject::Deserialize(platform::FieldReader& fields) {
  fields.Read("animTrigger", animTrigger);
  fields.Read("animTriggerHash", animTriggerHash);
  fields.Read("damage", damage);
  fields.Read("duration", duration);
  fields.Read("comboResetTime", comboResetTime);
  fields.Read("forwardForce", forwardForce);
  fields.Read("knockBackForce", knockBackForce);
  fields.Read("hitSFX", hitSFX);
  fields.Read("knockDown", knockDown);
  fields.Read("slowMotionEffect", slowMotionEffect);
  fields.Read("DefenceOverride", DefenceOverride);
  fields.Read("isGroundAttack", isGroundAttack);
  fields.Read("animationClip", animationClip);
  fields.Read("animationSpeed", animationSpeed);
  fields.Read("CollSize", CollSize);
  fields.Read("collDistance", collDistance);
  fields.Read("collHeight", collHeight);
  fields.Read("hitTime", hitTime);
  fields.Read("isProyectile", isProyectile);
  // Records are nested inside their owner's fields, where the loader does not look for typos.
  for (const auto& key : fields.UnreadKeys()) {
    platform::Log::Warning("content: " + fields.file() + ": at " + fields.pointer() + "/" + key +
                           ": unknown field of DamageObject");
  }
}

}  // namespace game
