/*
 * Waits for the fighter to come within reach and then trades itself for health, or expires unused.
 * Start books the expiry and finds the target once; Update does the rest on each frame.
 */
#include "combat/HealthPickup.h"

#include <cmath>

#include "combat/HealthSystem.h"
#include "platform/Scene.h"
#include "platform/resources/FieldReader.h"
#include "services/GlobalAudioPlayer.h"

namespace game {

void HealthPickup::Deserialize(platform::FieldReader& fields) {
  fields.Read("healAmount", healAmount, platform::Range::AtLeast(1));
  fields.Read("pickUpRange", pickUpRange, platform::Range::Positive());
  fields.Read("lifetime", lifetime, platform::Range::Positive());
  fields.Read("SFX", SFX);
}

void HealthPickup::Start() {
  player_.Set(scene().FindGameObjectWithTag("Player"));
  scene().Destroy(&gameObject(), lifetime);
}

void HealthPickup::Update() {
  platform::GameObject* player = player_.get();
  if (!player || !player->activeInHierarchy()) return;
  // Only ground distance counts, so a fighter jumping over the pickup still collects it.
  const platform::Vector3 d = player->transform().position() - transform().position();
  if (std::hypot(d.x, d.z) > pickUpRange) return;
  auto* health = player->GetComponent<HealthSystem>();
  // A fighter at 0 is not healed: a pickup must not undo a death.
  if (!health || health->IsFull() || health->CurrentHp <= 0) return;
  health->AddHealth(healAmount);
  if (!SFX.empty()) GlobalAudioPlayer::PlaySFX(SFX);
  SetEnabled(false);
  scene().Destroy(&gameObject());
}

}  // namespace game
