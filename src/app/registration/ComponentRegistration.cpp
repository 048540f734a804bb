/*
 * Runs the subsystems' registration functions in one fixed sequence, on the first call in the
 * process.
 */
#include "app/registration/ComponentRegistration.h"

#include "app/registration/Registrations.h"

namespace app {

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  // The flag covers this function alone: RegisterProgressTypes runs below and again inside
  // RegisterShopWindowsTypes.
  done = true;
  RegisterFlowTypes();
  RegisterProgressTypes();
  RegisterEffectsTypes();
  RegisterWaveDataTypes();
  RegisterAudioTypes();
  RegisterSoundTypes();
  RegisterUiTypes();
  RegisterAnimationTypes();
  RegisterPhysicsTypes();
  RegisterRenderTypes();
  RegisterEnemiesTypes();
  RegisterCombatTypes();
  RegisterCombatFightTypes();
  RegisterHudTypes();
  RegisterPlayerTypes();
  RegisterShopWindowsTypes();
}

}  // namespace app
