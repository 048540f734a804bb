#pragma once
// The state machine an Animator plays: parameters, states with clips, transitions. Content format:
//
//   {
//     "type": "AnimatorController",
//     "parameters": [
//       {"name": "isGrounded", "kind": "Bool", "default": true},
//       {"name": "Hit1", "kind": "Trigger"},
//       {"name": "MovementSpeed", "kind": "Float", "default": 0},
//       {"name": "Combo", "kind": "Int"}
//     ],
//     "defaultState": "Idle",                        default: the first state
//     "states": [
//       {"name": "Idle", "clip": "Animations/Fighter/Idle", "speed": 1,
//        "behaviours": [{"type": "StateMachineFunctions", "NotifyAnimatorOnFinish": true}],
//        "transitions": [
//          {"to": "Walk", "conditions": [{"parameter": "MovementSpeed", "mode": "Greater", "threshold": 0.1}],
//           "duration": 0.1},
//          {"to": "Idle2", "exitTime": 1.0}
//        ]},
//       {"name": "Walk", "clip": {"length": 0.8, "loop": true, "pose": [...]}}   an inline clip
//     ],
//     "anyState": [
//       {"to": "Hit", "conditions": [{"parameter": "Hit1"}], "canTransitionToSelf": true}
//     ]
//   }
//
// Condition modes: Bool "If" (true, the default) / "IfNot"; Trigger "If" (set); Float "Greater",
// "Less", "Equals"; Int "Greater", "Less", "Equals", "NotEqual" (a whole-number threshold).
// A transition fires when all its conditions hold and, with "exitTime", once the state's normalized
// time (1 = one pass of the clip; loops keep counting) has reached it; it needs at least one of the
// two. "duration" (seconds) cross-fades the pose; the state itself switches at once. Triggers a
// transition tests are consumed when it fires. Any-state transitions are tried first and skip the
// state they lead to unless "canTransitionToSelf" is set. A behaviour may be written as its name alone.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/resources/Asset.h"

namespace platform {

enum class AnimatorParameterType { Bool, Trigger, Float, Int };

const char* AnimatorParameterTypeName(AnimatorParameterType type);

struct AnimatorParameter {
  std::string name;
  int id = 0;  // Animator::StringToHash(name)
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = 0;  // index into the controller's parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  int destination = 0;  // index into the controller's states
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0.0f;
  float duration = 0.0f;
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.0f;
  std::vector<AnimatorTransition> transitions;
  std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
};

class AnimatorController : public Asset {
 public:
  void Deserialize(FieldReader& fields) override;

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }
  int defaultState() const { return defaultState_; }

  // Index of the parameter with that id, or -1.
  int FindParameter(int id) const;
  // Index of the state with that name hash, or -1.
  int FindState(int nameHash) const;
  // Index of the state the trigger with that id leads to (any-state transitions first, as they
  // are tried first), or -1 when no transition tests it.
  int StateAfterTrigger(int triggerId) const;
  // Seconds from entering the state to the first event of its clip calling `function`, at the
  // state's speed; negative when the clip has none or the state never plays on.
  double SecondsToEvent(int state, std::string_view function) const;

 private:
  void ReadParameter(FieldReader& fields);
  void ReadState(FieldReader& fields);
  AnimatorTransition ReadTransition(FieldReader& fields, const std::vector<std::string>& stateNames);
  AnimatorCondition ReadCondition(FieldReader& fields);
  void ReadBehaviours(FieldReader& fields, AnimatorState& state);

  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> anyState_;
  int defaultState_ = 0;
  std::unordered_map<int, int> parameterIndex_;
  std::unordered_map<int, int> stateIndex_;
};

}  // namespace platform
