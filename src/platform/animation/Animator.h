#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Pose.h"

namespace platform {

class AnimationSystem;

struct AnimatorStateInfo {
  int nameHash = 0;
  float normalizedTime = 0.0f;  // 1 per pass of the clip; keeps counting past the end
  float length = 0.0f;          // seconds of one pass at the state's speed
  float speed = 1.0f;
  bool loop = false;
  bool IsName(std::string_view name) const;
};

// Plays an AnimatorController on its object. Stepped once a frame by the scene's AnimationSystem:
// transitions, time, clip events (sent as operations by name to this object), root motion. A
// parameter the controller lacks is reported once per animator and otherwise ignored.
//
// Switching the animator (or its object) off and on again starts it over: parameters at their
// defaults, the default state from its start.
//
// Authored fields: "controller" (resource path), "applyRootMotion" (bool, default false),
// "updateMode" ("Normal" follows scaled game time, "UnscaledTime" keeps running while paused).
//
// Root motion: deltaPosition() is this frame's displacement in the figure's own frame (+x = facing),
// readable from OnAnimatorMove. With applyRootMotion on, the animator adds it to its transform's
// local position unless a component has taken it over with SetRootMotionHandler.
class Animator : public Component {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  // A stable 32-bit FNV-1a hash of a parameter or state name.
  static int StringToHash(std::string_view name);

  void Deserialize(FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }
  // Parameters back to their defaults and the default state from its start.
  void Rebind();

  void SetBool(int id, bool value);
  void SetBool(const std::string& name, bool value);
  void SetFloat(int id, float value);
  void SetFloat(const std::string& name, float value);
  void SetInteger(int id, int value);
  void SetInteger(const std::string& name, int value);
  // A trigger stays set until a transition that tests it fires, or until it is reset.
  void SetTrigger(int id);
  void SetTrigger(const std::string& name);
  void ResetTrigger(int id);
  void ResetTrigger(const std::string& name);

  bool GetBool(int id) const;
  bool GetBool(const std::string& name) const;
  float GetFloat(int id) const;
  float GetFloat(const std::string& name) const;
  int GetInteger(int id) const;
  int GetInteger(const std::string& name) const;
  bool HasParameter(int id) const;

  // Jumps to a state at once (no cross-fade), leaving the current one.
  void Play(const std::string& stateName, float normalizedTime = 0.0f);
  void Play(int stateNameHash, float normalizedTime = 0.0f);

  AnimatorStateInfo GetCurrentStateInfo() const;
  bool IsInTransition() const { return previousState_ >= 0; }
  // The pose of the current state at its current time, cross-faded during a transition.
  Pose CurrentPose() const;

  bool applyRootMotion = false;
  UpdateMode updateMode = UpdateMode::Normal;
  const Vector3& deltaPosition() const { return deltaPosition_; }
  // The component applies the root motion itself in OnAnimatorMove; null gives it back.
  void SetRootMotionHandler(Component* handler) { rootMotionHandler_.Set(handler); }

  // One frame of animation; `deltaTime` is the scaled frame time (UnscaledTime ignores it).
  void Step(float deltaTime);

 private:
  friend class AnimationSystem;
  // A parameter's value; its type (from the controller) says which member holds it. One word
  // each, as a crowd's animators hold thousands of them.
  union Value {
    bool b;
    int i;
    float f;
  };

  Value* Find(int id, AnimatorParameterType type, std::string_view name, const char* operation) const;
  void Warn(int id, const std::string& message) const;
  std::string Describe(int id, std::string_view name) const;
  void EnterState(int state, double time, float fadeDuration);
  void EvaluateTransitions();
  // `normalizedTime`: NormalizedTime(), worked out once for all the transitions weighed.
  bool Passes(const AnimatorTransition& transition, double normalizedTime) const;
  void Advance(float dt);
  bool StillRunning(const std::shared_ptr<const AnimatorController>& stepping) const;
  double NormalizedTime() const;

  std::shared_ptr<const AnimatorController> controller_;
  mutable std::vector<Value> values_;
  int state_ = -1;
  double time_ = 0.0;       // seconds into the state's clip, unwrapped
  bool fresh_ = false;      // just entered: events at the start time are still due
  int previousState_ = -1;  // the state faded out during a transition
  double previousTime_ = 0.0;
  float blendElapsed_ = 0.0f;
  float blendDuration_ = 0.0f;
  uint64_t generation_ = 0;  // bumped on every state change, so event delivery can notice one
  Vector3 deltaPosition_{0.0f};
  WeakRef<Component> rootMotionHandler_;
  AnimationSystem* system_ = nullptr;
  bool enabledBefore_ = false;
  // Made at the first warning: most animators never warn.
  mutable std::unique_ptr<std::unordered_set<int>> warned_;
};

}  // namespace platform
