#include "combat/PlayerCombat.h"
#include "combat/Projectile.h"
#include "combat/ProjectileSpawnPos.h"
#include "combat/WeaponContainer.h"
#include "combat/WeaponPickup.h"
#include "platform/resources/ComponentRegistry.h"

namespace app {

void RegisterCombatFightTypes();

// The fighter's combat logic, weapons, pickups and projectiles. None of them keeps class-wide
// state, so there is nothing to reset between runs.
void RegisterCombatFightTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<game::PlayerCombat>("PlayerCombat");
  ComponentRegistry::Register<game::WeaponPickup>("WeaponPickup");
  ComponentRegistry::Register<game::WeaponContainer>("WeaponContainer");
  ComponentRegistry::Register<game::Projectile>("Projectile");
  ComponentRegistry::Register<game::ProjectileSpawnPos>("ProjectileSpawnPos");
}

}  // namespace app
