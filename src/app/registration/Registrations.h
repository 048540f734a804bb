#pragma once

// One registration function per subsystem, each in its own file beside this one.
namespace app {

void RegisterFlowTypes();
void RegisterProgressTypes();
void RegisterEffectsTypes();
void RegisterWaveDataTypes();
void RegisterAudioTypes();
void RegisterSoundTypes();
void RegisterUiTypes();
void RegisterAnimationTypes();
void RegisterPhysicsTypes();
void RegisterRenderTypes();
void RegisterEnemiesTypes();
void RegisterCombatFightTypes();
void RegisterCombatTypes();
void RegisterHudTypes();
void RegisterPlayerTypes();
void RegisterShopWindowsTypes();

}  // namespace app
