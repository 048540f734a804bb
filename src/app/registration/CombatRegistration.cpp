/*
 * Ties the names that content files use to the health, energy, stamina, input, movement and
 * touch-control classes, and hooks their class-wide state into the runtime's reset.
 * RegisterGameTypes calls it once, and the hook then does the clearing whenever the runtime runs
 * its reset hooks.
 */
#include "combat/ComboSystem.h"
#include "combat/EnergySystem.h"
#include "combat/HealthPickup.h"
#include "combat/HealthSystem.h"
#include "combat/InputManager.h"
#include "combat/PlayerMovement.h"
#include "combat/StaminaSystem.h"
#include "combat/UIButton.h"
#include "combat/UIJoystick.h"
#include "combat/UITouch.h"
#include "platform/Runtime.h"
#include "platform/input/Haptics.h"
#include "platform/resources/ComponentRegistry.h"

namespace app {

// Registrations.h, which is not included here, declares the same function for the caller. A change
// to the parameter list must be made in both places, or the link fails.
void RegisterCombatTypes();

// The fighter's health, energy and stamina, the input manager, movement and the touch controls.
void RegisterCombatTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<game::HealthSystem>("HealthSystem");
  ComponentRegistry::Register<game::HealthPickup>("HealthPickup");
  ComponentRegistry::Register<game::EnergySystem>("EnergySystem");
  ComponentRegistry::Register<game::StaminaSystem>("StaminaSystem");
  ComponentRegistry::Register<game::InputManager>("InputManager");
  ComponentRegistry::Register<game::PlayerMovement>("PlayerMovement");
  ComponentRegistry::Register<game::UIButton>("UIButton");
  ComponentRegistry::Register<game::UITouch>("UITouch");
  ComponentRegistry::Register<game::UIJoystick>("UIJoystick");
  // ComboSystem and Haptics are reset here although neither is registered as a component above:
  // they hold class-wide state that content cannot name under this function.
  platform::Runtime::AddResetHook("combat", [] {
    game::HealthSystem::ResetStatics();
    game::ComboSystem::ResetStatics();
    game::EnergySystem::ResetStatics();
    game::StaminaSystem::ResetStatics();
    game::InputManager::ResetStatics();
    platform::Haptics::ResetStatics();
  });
}

}  // namespace app
