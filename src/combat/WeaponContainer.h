#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace platform {
class Prefab;
}

namespace game {

class WeaponPickup;

// The scene's catalogue of weapons, one pickup blueprint per weapon kind. The fighter asks it
// for a fresh copy when the player uses a weapon item.
//
// Authored field: "weapons", a list of pickup blueprint paths ("Weapons/Bat", ...).
class WeaponContainer : public platform::Component {
 public:
  struct Entry {
    std::shared_ptr<const platform::Prefab> blueprint;
    platform::WeakRef<WeaponPickup> pickup;  // the catalogue's own copy, kept switched off
  };

  std::vector<Entry> weapons;

  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;

  // A new, independent copy of the first entry whose weapon is `weaponName`; null if none is.
  // The copy is a holder, not a pickup lying in the street: it stays switched off until the
  // weapon it carries breaks and removes it.
  WeaponPickup* GetWeapon(const std::string& weaponName);

 private:
  WeaponPickup* Build(const platform::Prefab& blueprint);

  std::vector<std::string> paths_;
};

}  // namespace game
