/*
 * Registers the game's types group by group in one fixed order; a static flag makes second and
 * later calls return at once, so repeated calls add nothing.
 */
#include "app/ComponentRegistration.h"

#include "app/registration/Registrations.h"

namespace app {

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterFlowTypes();
  RegisterProgressTypes();
  RegisterEffectsTypes();
  RegisterWaveDataTypes();
  RegisterPhysicsTypes();
  RegisterAudioTypes();
  RegisterRenderTypes();
  RegisterEnemiesTypes();
  RegisterCombatTypes();
  RegisterCombatFightTypes();
  RegisterAnimationTypes();
  RegisterSoundTypes();
  RegisterUiTypes();
}

}  // namespace app
