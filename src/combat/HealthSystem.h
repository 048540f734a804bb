#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "combat/Invulnerable.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/SharedText.h"

namespace game {

// Hit points of a fighting unit. Every change is announced on one channel shared by all
// health systems; `unit` says whose health it was.
class HealthSystem : public platform::Component, public Invulnerable {
 public:
  using HealthChangeEvent = platform::Event<float, platform::GameObject*>;

  std::int32_t MaxHp = 20;
  std::int32_t CurrentHp = 20;
  bool invulnerable = false;
  // Authored, alike for every unit of a kind.
  platform::SharedText HUDPortrait;  // image resource path, for a health display
  platform::SharedText PlayerName;
  static inline HealthChangeEvent onHealthChange;
  // Set by the unit's owner; called on every subtraction that leaves the unit at 0.
  std::function<void()> onHealthEmpty;
  platform::WeakRef<platform::GameObject> healthVFX;

  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  void Start() override;

  void Init(std::int32_t maxHp);
  void SubstractHealth(std::int32_t damage);
  void AddHealth(std::int32_t amount);
  void ShowHealthVFX();
  void SendHealthUpdateEvent();
  bool IsFull() const { return CurrentHp == MaxHp; }
  void Reset() { CurrentHp = MaxHp; }
  void BecomeInvulnerable() override { invulnerable = true; }
  void BecomeVulnerable() override { invulnerable = false; }

  static void ResetStatics() { onHealthChange.Reset(); }

 private:
  platform::GameObject* authoredVFX_ = nullptr;
};

}  // namespace game
