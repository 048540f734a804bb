#pragma once

// One registration function per subsystem, each in its own file beside this one.
namespace app {

void RegisterFlowTypes();
void RegisterProgressTypes();
void RegisterEffectsTypes();
void RegisterWaveDataTypes();
void RegisterPhysicsTypes();
void RegisterAudioTypes();
void RegisterRenderTypes();
void RegisterEnemiesTypes();
void RegisterCombatTypes();
void RegisterCombatFightTypes();
void RegisterAnimationTypes();
void RegisterSoundTypes();
void RegisterUiTypes();

}  // namespace app
