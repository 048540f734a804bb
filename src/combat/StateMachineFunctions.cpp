/*
 * Sends "Ready" by name when an animation state is left, so the receiver needs no link to this
 * behaviour; the authored flag switches it on.
 */
#include "combat/StateMachineFunctions.h"

#include "platform/animation/Animator.h"
#include "platform/resources/FieldReader.h"

namespace game {

void StateMachineFunctions::Deserialize(platform::FieldReader& fields) {
  fields.Read("NotifyAnimatorOnFinish", NotifyAnimatorOnFinish);
}

void StateMachineFunctions::OnStateExit(platform::Animator& animator) {
  if (NotifyAnimatorOnFinish) animator.gameObject().SendMessage("Ready");
}

}  // namespace game
