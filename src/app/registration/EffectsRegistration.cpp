/*
 * Fills the component registry with the effect, pool and camera classes, so that content can refer
 * to them by string. It adds no reset hook, so a class here that gains class-wide state will need
 * one.
 */
#include "app/registration/Registrations.h"
#include "effects/CamShake.h"
#include "effects/CameraEffects.h"
#include "effects/DestroyMe.h"
#include "effects/EffectVisual.h"
#include "effects/ExplosionManager.h"
#include "effects/Pool.h"
#include "effects/SelfDestruct.h"
#include "effects/ZedCameraFollow.h"
#include "platform/Camera.h"
#include "platform/resources/ComponentRegistry.h"

namespace app {

// Effect pools, the effects themselves and the camera rig.
void RegisterEffectsTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<game::ExplosionManager>("ExplosionManager");
  ComponentRegistry::Register<game::Pool>("Pool");
  ComponentRegistry::Register<game::SelfDestruct>("SelfDestruct");
  // The name keeps the class's own lower-case first letter, unlike its header DestroyMe.h; content
  // has to match the registered spelling.
  ComponentRegistry::Register<game::destroyMe>("destroyMe");
  ComponentRegistry::Register<game::EffectVisual>("EffectVisual");
  ComponentRegistry::Register<game::ZedCameraFollow>("ZedCameraFollow");
  ComponentRegistry::Register<game::CameraEffects>("CameraEffects");
  ComponentRegistry::Register<game::CamShake>("CamShake");
  ComponentRegistry::Register<platform::Camera>("Camera");
}

}  // namespace app
