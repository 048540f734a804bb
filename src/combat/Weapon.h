#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "combat/DEGENERATETYPE.h"
#include "combat/DamageObject.h"
#include "platform/GameObject.h"

namespace platform {
class FieldReader;
class Prefab;
}  // namespace platform

namespace game {

// A carried weapon: its attack and how long it lasts. Authored inside a weapon pickup; the
// fighter holds its own copy while the weapon is in hand.
class Weapon {
 public:
  static constexpr std::int32_t kMaxUses = 1000;

  std::string weaponName;  // the inventory name, e.g. "items.baseball"
  // The object that holds the weapon; removed when the weapon breaks.
  platform::WeakRef<platform::GameObject> weaponParent;
  // The model put into the fighter's hand, and the one created from it once equipped.
  std::shared_ptr<const platform::Prefab> playerHandPrefab;
  platform::WeakRef<platform::GameObject> playerHandModel;
  // Debris left where the hand model was when the weapon breaks.
  std::shared_ptr<const platform::Prefab> WeaponEndState;
  std::int32_t timesToUse = 1;
  DEGENERATETYPE degenerateType = DEGENERATETYPE::DEGENERATEONUSE;
  DamageObject damageObject;
  std::string useSound;
  std::string breakSound;

  void useWeapon();
  // The weapon's attack landed.
  void OnHitSomething();
  void BreakWeapon();

  // `weaponParent` is an object reference and is read by the pickup that owns the weapon.
  void Deserialize(platform::FieldReader& fields);
};

}  // namespace game
