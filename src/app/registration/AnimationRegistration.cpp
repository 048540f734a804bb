/*
 * Registers the animation types under string names in three registries: components, assets and
 * state machine behaviours. It has to run before content naming these types is loaded.
 */
#include "app/registration/Registrations.h"
#include "combat/PlayerAnimator.h"
#include "combat/PunkAnimator.h"
#include "combat/StateMachineFunctions.h"
#include "combat/UnitState.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateMachineBehaviourRegistry.h"
#include "platform/resources/AssetRegistry.h"
#include "platform/resources/ComponentRegistry.h"

namespace app {

// Each string is a lookup key independent of the C++ name, so a class can be renamed freely, while
// changing a string breaks content that uses it.
void RegisterAnimationTypes() {
  platform::ComponentRegistry::Register<platform::Animator>("Animator");
  platform::AssetRegistry::Register<platform::AnimationClip>("AnimationClip");
  platform::AssetRegistry::Register<platform::AnimatorController>("AnimatorController");
  platform::StateMachineBehaviourRegistry::Register<game::StateMachineFunctions>("StateMachineFunctions");
  platform::ComponentRegistry::Register<game::UnitState>("UnitState");
  platform::ComponentRegistry::Register<game::PlayerAnimator>("PlayerAnimator");
  platform::ComponentRegistry::Register<game::PunkAnimator>("PunkAnimator");
}

}  // namespace app
