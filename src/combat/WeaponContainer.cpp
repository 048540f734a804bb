/*
 * Keeps a switched-off copy of each authored pickup blueprint, made on waking, purely to look
 * weapons up by name. GetWeapon then instantiates the matching blueprint again, so the catalogue's
 * own copy is never handed out. Both paths go through Build.
 */
#include "combat/WeaponContainer.h"

#include "combat/WeaponPickup.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace game {

void WeaponContainer::Deserialize(platform::FieldReader& fields) { fields.Read("weapons", paths_); }

void WeaponContainer::Awake() {
  weapons.clear();
  for (const std::string& path : paths_) {
    auto blueprint = platform::Resources::LoadPrefab(path);
    if (!blueprint) {
      platform::Log::Error("WeaponContainer: no weapon blueprint at \"" + path + "\"");
      // A bad path costs only its own entry; the remaining weapons still load.
      continue;
    }
    WeaponPickup* pickup = Build(*blueprint);
    if (!pickup) {
      platform::Log::Error("WeaponContainer: \"" + path + "\" is not a weapon pickup");
      continue;
    }
    weapons.push_back({std::move(blueprint), pickup});
  }
}

WeaponPickup* WeaponContainer::GetWeapon(const std::string& weaponName) {
  for (const Entry& entry : weapons) {
    // The reference is weak: an entry whose catalogue copy has been destroyed is skipped, even
    // though its blueprint is still held.
    const WeaponPickup* pickup = entry.pickup.get();
    if (pickup && pickup->weapon.weaponName == weaponName) return Build(*entry.blueprint);
  }
  return nullptr;
}

WeaponPickup* WeaponContainer::Build(const platform::Prefab& blueprint) {
  platform::GameObject* copy =
      scene().Instantiate(blueprint, transform().position(), platform::math::Identity(), &transform());
  if (!copy) return nullptr;
  // Woken so its references are bound, then off at once: it must not offer itself to the
  // fighter or be drawn lying at the container.
  copy->SetActive(false);
  auto* pickup = copy->GetComponent<WeaponPickup>();
  // A blueprint without a WeaponPickup leaves no stray object under the container, and the caller
  // gets null.
  if (!pickup) scene().Destroy(copy);
  return pickup;
}

}  // namespace game
