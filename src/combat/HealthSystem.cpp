#include "combat/HealthSystem.h"

#include <algorithm>

#include "platform/resources/FieldReader.h"

namespace game {

void HealthSystem::Deserialize(platform::FieldReader& fields) {
  fields.Read("MaxHp", MaxHp);
  fields.Read("CurrentHp", CurrentHp);
  fields.Read("invulnerable", invulnerable);
  fields.Read("HUDPortrait", HUDPortrait);
  fields.Read("PlayerName", PlayerName);
  fields.ReadReference("healthVFX", authoredVFX_);
}

void HealthSystem::Awake() {
  // Authored references are resolved by the time the object wakes.
  if (authoredVFX_) healthVFX = authoredVFX_;
  authoredVFX_ = nullptr;
}

void HealthSystem::Start() {
  // So a display shows the starting value.
  SendHealthUpdateEvent();
}

void HealthSystem::Init(std::int32_t maxHp) {
  MaxHp = maxHp;
  CurrentHp = maxHp;
}

void HealthSystem::SubstractHealth(std::int32_t damage) {
  if (!invulnerable) {
    CurrentHp = std::clamp(CurrentHp - damage, 0, std::max(MaxHp, 0));
    if (CurrentHp == 0 && onHealthEmpty) onHealthEmpty();
  }
  SendHealthUpdateEvent();
}

void HealthSystem::AddHealth(std::int32_t amount) {
  CurrentHp = std::clamp(CurrentHp + amount, 0, std::max(MaxHp, 0));
  SendHealthUpdateEvent();
  ShowHealthVFX();
}

void HealthSystem::ShowHealthVFX() {
  platform::GameObject* vfx = healthVFX.get();
  if (vfx && !vfx->activeSelf()) vfx->SetActive(true);
}

void HealthSystem::SendHealthUpdateEvent() {
  if (!onHealthChange.HasSubscribers()) return;
  // A unit authored with no hit points reads as empty rather than dividing by zero.
  const float percentage = MaxHp > 0 ? static_cast<float>(CurrentHp) * (1.0f / static_cast<float>(MaxHp)) : 0.0f;
  onHealthChange.Raise(percentage, &gameObject());
}

}  // namespace game
