#pragma once

namespace platform {

class Animator;
class FieldReader;

// Logic attached to a state of an animator controller. One instance lives in the controller and
// is shared by every animator that plays it, so per-unit data belongs on the animator's object.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  // Authored fields of the behaviour entry in the controller file.
  virtual void Deserialize(FieldReader& fields) {}
  // The animator has just left the state that carries this behaviour (by a transition or Play).
  virtual void OnStateExit(Animator& animator) {}
};

}  // namespace platform
