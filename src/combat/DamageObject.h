#pragma once
#include <cstdint>
#include <string>

#include "combat/DIRECTION.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/SharedText.h"

namespace platform {
class FieldReader;
}

namespace game {

// One attack, whoever makes it: what to play, what it costs the target, its combo windows and
// the place and size of its hit box. Records are authored and long-lived; the same record is
// reused for every execution of its attack and `inflictor` is overwritten each time.
class DamageObject {
 public:
  // The texts are authored, alike in every copy of a kind's blow, and held once.
  platform::SharedText animTrigger;
  std::int32_t animTriggerHash = 0;
  std::int32_t damage = 0;
  float duration = 1.0f;
  float comboResetTime = 0.5f;
  float forwardForce = 0.0f;
  float knockBackForce = 0.0f;
  platform::SharedText hitSFX;
  bool knockDown = false;
  bool slowMotionEffect = false;
  bool DefenceOverride = false;
  bool isGroundAttack = false;
  bool isProyectile = false;           // beside the other flags: every enemy holds copies of its blows
  platform::SharedText animationClip;  // resource path; kept for the authored data, nothing plays it
  float animationSpeed = 1.0f;
  float CollSize = 0.0f;
  float collDistance = 0.0f;
  float collHeight = 0.0f;
  float hitTime = 0.0f;
  platform::WeakRef<platform::GameObject> inflictor;

  std::int32_t AnimTriggerHash() const { return animTriggerHash; }

  // Looks up the trigger's id once, before the record is used.
  void Init();
  // Offset of the hit box's centre from the attacker, for a facing of +1 or -1.
  platform::Vector3 GetColliderPosition(DIRECTION direction) const;
  // Half extents of the cubic hit box.
  platform::Vector3 GetBoxHitSize() const;
  // Where the attacker is now; the origin when the record has no (living) inflictor.
  platform::Vector3 GetInflictorPosition() const;

  void Deserialize(platform::FieldReader& fields);
};

}  // namespace game
