#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/Weapon.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace platform {
class Prefab;
}

namespace game {

// A weapon lying within reach, and the entries of the scene's weapon catalogue. Tells the
// nearest fighter that it is in range; the fighter picks it up by calling "OnPickup".
class WeaponPickup : public platform::Component {
 public:
  WeaponPickup();

  Weapon weapon;
  std::string SFX;
  std::shared_ptr<const platform::Prefab> pickupEffect;
  float pickUpRange = 1.0f;
  std::vector<platform::WeakRef<platform::GameObject>> Players;
  platform::WeakRef<platform::GameObject> playerinRange;

  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  void OnPickup(platform::GameObject* player);
  void GiveWeaponToPlayer(platform::GameObject* player);

 private:
  platform::GameObject* authoredParent_ = nullptr;
};

}  // namespace game
