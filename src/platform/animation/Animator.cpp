/*
 * Plays a controller's state machine for one object: it holds the parameter values, the current
 * state and its time, and whatever is still fading out. Game code sets parameters, and Step then
 * picks at most one transition, moves time on, applies root motion and sends the clip events that
 * were crossed. Behaviours and event handlers run in the middle of this and may change the state,
 * swap the controller or switch the animator off, so the stepping code holds its own controller
 * pointer and checks again after calling out. Parameters and states are found by name hash, and
 * values_ runs parallel to the controller's parameter list.
 */
#include "platform/animation/Animator.h"

#include <cmath>
#include <limits>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MissingOperations.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Resources.h"

namespace platform {

// Compares hashes, so the name must be spelled exactly as in the controller, case included.
bool AnimatorStateInfo::IsName(std::string_view name) const { return nameHash == Animator::StringToHash(name); }

// The controller hashes its parameter and state names with this same function, so ids kept by game
// code match its tables. Changing the hash would invalidate ids stored anywhere else.
int Animator::StringToHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  // The bytes are taken as unsigned, so one above 127 is not sign-extended before the xor: 0xC3
  // goes in as 195 on every platform. The unsigned multiplication wraps at 32 bits, as FNV-1a
  // expects.
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

void Animator::Deserialize(FieldReader& fields) {
  std::string path;
  fields.Read("controller", path);
  if (!path.empty()) {
    auto controller = Resources::Load<AnimatorController>(path);
    if (controller) {
      // This already binds the parameters and the default state, so the animator can take values
      // before it is first enabled.
      SetController(std::move(controller));
    } else {
      // A controller that fails to load is logged, not fatal: the animator stays without one, and
      // Step does nothing.
      Log::Error("content: " + fields.file() + ": at " + fields.pointer() + "/controller: no animator controller \"" +
                 path + "\"");
    }
  }
  fields.Read("applyRootMotion", applyRootMotion);
  fields.ReadEnum("updateMode", updateMode,
                  {{"Normal", UpdateMode::Normal}, {"UnscaledTime", UpdateMode::UnscaledTime}});
}

void Animator::OnEnable() {
  // Switched on again (an object taken back from its pool, a popup shown again): start over
  // from the default state, as a fresh copy would.
  if (enabledBefore_) Rebind();
  // The first enabling skips Rebind, so parameters set and states played before it are kept.
  enabledBefore_ = true;
  scene().System<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
  // Never create a system just to leave it.
  if (auto* system = scene().FindSystem<AnimationSystem>()) system->Remove(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Parameters missing from the old controller may exist in the new one, so each id may warn
  // afresh.
  warned_.reset();
  Rebind();
}

// Resets in place without calling OnStateExit on the state that was active. Without a controller
// state_ stays at -1, which the stepping and pose code treats as nothing to play.
void Animator::Rebind() {
  values_.clear();
  state_ = -1;
  previousState_ = -1;
  deltaPosition_ = Vector3(0.0f);
  // Raised even when the same controller is bound again, so an event loop in Advance notices a
  // Rebind made by one of its handlers.
  ++generation_;
  if (!controller_) return;
  values_.reserve(controller_->parameters().size());
  // Values are pushed in the controller's parameter order, so an index from FindParameter fits
  // both lists.
  for (const auto& p : controller_->parameters()) {
    Value v{};
    switch (p.type) {
      case AnimatorParameterType::Bool:
      case AnimatorParameterType::Trigger: v.b = p.defaultBool; break;
      case AnimatorParameterType::Int: v.i = p.defaultInt; break;
      case AnimatorParameterType::Float: v.f = p.defaultFloat; break;
    }
    values_.push_back(v);
  }
  state_ = controller_->defaultState();
  time_ = 0.0;
  // Makes events at time 0 due on the first step.
  fresh_ = true;
}

// --- parameters -------------------------------------------------------------------------------

std::string Animator::Describe(int id, std::string_view name) const {
  const std::string what =
      name.empty() ? "parameter id " + std::to_string(id) : "parameter \"" + std::string(name) + "\"";
  const std::string where = controller_ ? controller_->resourcePath() : std::string("no controller");
  return what + " (" + where + ", on " + gameObject().name() + ")";
}

void Animator::Warn(int id, const std::string& message) const {
  // Once per parameter and animator: per-frame calls would otherwise flood the log.
  if (!warned_) warned_ = std::make_unique<std::unordered_set<int>>();
  // The set is keyed by id alone: once a parameter has warned for one reason, a different misuse
  // of it stays silent until the controller is set again.
  if (!warned_->insert(id).second) return;
  Log::Warning("Animator: " + message);
}

// Shared by the setters and getters: returns the value's slot, or null after a warning when the
// controller, the parameter or the right type is missing. It is const yet gives write access
// because values_ is mutable. The pointer goes stale at the next Rebind, so use it at once.
Animator::Value* Animator::Find(int id, AnimatorParameterType type, std::string_view name,
                                const char* operation) const {
  if (!controller_) {
    Warn(id, std::string(operation) + " ignored: no controller for " + Describe(id, name));
    return nullptr;
  }
  const int index = controller_->FindParameter(id);
  if (index < 0) {
    Warn(id, std::string(operation) + " ignored: the controller has no " + Describe(id, name));
    return nullptr;
  }
  const AnimatorParameterType actual = controller_->parameters()[static_cast<size_t>(index)].type;
  // Types must match exactly, with no conversion: SetFloat on an Int parameter is refused, and so
  // is SetBool on a Trigger.
  if (actual != type) {
    Warn(id, std::string(operation) +
                 " ignored: " + Describe(id, name.empty() ? controller_->parameters()[index].name : name) + " is a " +
                 AnimatorParameterTypeName(actual) + ", not a " + AnimatorParameterTypeName(type));
    return nullptr;
  }
  return &values_[static_cast<size_t>(index)];
}

void Animator::SetBool(int id, bool value) {
  if (Value* v = Find(id, AnimatorParameterType::Bool, {}, "SetBool")) v->b = value;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (Value* v = Find(StringToHash(name), AnimatorParameterType::Bool, name, "SetBool")) v->b = value;
}
void Animator::SetFloat(int id, float value) {
  if (Value* v = Find(id, AnimatorParameterType::Float, {}, "SetFloat")) v->f = value;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (Value* v = Find(StringToHash(name), AnimatorParameterType::Float, name, "SetFloat")) v->f = value;
}
void Animator::SetInteger(int id, int value) {
  if (Value* v = Find(id, AnimatorParameterType::Int, {}, "SetInteger")) v->i = value;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (Value* v = Find(StringToHash(name), AnimatorParameterType::Int, name, "SetInteger")) v->i = value;
}
void Animator::SetTrigger(int id) {
  // A trigger is a flag, not a count: setting it twice before a step still drives one transition.
  if (Value* v = Find(id, AnimatorParameterType::Trigger, {}, "SetTrigger")) v->b = true;
}
void Animator::SetTrigger(const std::string& name) {
  if (Value* v = Find(StringToHash(name), AnimatorParameterType::Trigger, name, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(int id) {
  if (Value* v = Find(id, AnimatorParameterType::Trigger, {}, "ResetTrigger")) v->b = false;
}
void Animator::ResetTrigger(const std::string& name) {
  if (Value* v = Find(StringToHash(name), AnimatorParameterType::Trigger, name, "ResetTrigger")) v->b = false;
}

bool Animator::GetBool(int id) const {
  const Value* v = Find(id, AnimatorParameterType::Bool, {}, "GetBool");
  // A refused lookup reads as false, just as the number getters fall back to zero.
  return v && v->b;
}
bool Animator::GetBool(const std::string& name) const {
  const Value* v = Find(StringToHash(name), AnimatorParameterType::Bool, name, "GetBool");
  return v && v->b;
}
float Animator::GetFloat(int id) const {
  const Value* v = Find(id, AnimatorParameterType::Float, {}, "GetFloat");
  return v ? v->f : 0.0f;
}
float Animator::GetFloat(const std::string& name) const {
  const Value* v = Find(StringToHash(name), AnimatorParameterType::Float, name, "GetFloat");
  return v ? v->f : 0.0f;
}
int Animator::GetInteger(int id) const {
  const Value* v = Find(id, AnimatorParameterType::Int, {}, "GetInteger");
  return v ? v->i : 0;
}
int Animator::GetInteger(const std::string& name) const {
  const Value* v = Find(StringToHash(name), AnimatorParameterType::Int, name, "GetInteger");
  return v ? v->i : 0;
}

// Asks the controller directly instead of through Find, so probing for an optional parameter logs
// nothing.
bool Animator::HasParameter(int id) const { return controller_ && controller_->FindParameter(id) >= 0; }

// --- states -----------------------------------------------------------------------------------

void Animator::Play(const std::string& stateName, float normalizedTime) {
  // Checked here so that the warning can show the name, since the overload knows just the hash.
  // With no controller the call falls through to the overload, which warns about that.
  if (controller_ && controller_->FindState(StringToHash(stateName)) < 0) {
    Log::Warning("Animator: Play ignored: no state \"" + stateName + "\" in " + controller_->resourcePath() + " (on " +
                 gameObject().name() + ")");
    return;
  }
  Play(StringToHash(stateName), normalizedTime);
}

void Animator::Play(int stateNameHash, float normalizedTime) {
  if (!controller_) {
    Log::Warning("Animator: Play ignored: no controller on " + gameObject().name());
    return;
  }
  const int state = controller_->FindState(stateNameHash);
  if (state < 0) {
    Log::Warning("Animator: Play ignored: no state with hash " + std::to_string(stateNameHash) + " in " +
                 controller_->resourcePath() + " (on " + gameObject().name() + ")");
    return;
  }
  const double length = controller_->states()[static_cast<size_t>(state)].clip->length();
  // The start is given in passes of the clip: 0.5 on a 2 second clip starts at 1.0 seconds, and a
  // negative value starts at 0. A fade of 0 cuts over and also drops a cross-fade in progress.
  EnterState(state, std::max(0.0f, normalizedTime) * length, 0.0f);
}

void Animator::EnterState(int state, double time, float fadeDuration) {
  const auto controller = controller_;  // exit behaviours may swap the controller
  // Remembered before state_ is overwritten, for the fade and for the exit calls below.
  const int left = state_;
  if (fadeDuration > 0.0f && left >= 0) {
    // Only one state can fade out at a time. If a fade was already running, its older state is
    // dropped and the blend starts again from the state being left.
    previousState_ = left;
    previousTime_ = time_;
    blendElapsed_ = 0.0f;
    blendDuration_ = fadeDuration;
  } else {
    previousState_ = -1;
  }
  state_ = state;
  time_ = time;
  fresh_ = true;
  // The new state is fully in place before the exit behaviours run, so a behaviour that asks sees
  // the state being entered, and one that calls Play is not overwritten afterwards.
  ++generation_;
  if (left < 0) return;
  const auto behaviours = controller->states()[static_cast<size_t>(left)].behaviours;
  // Walks a copy of the list, so the loop does not depend on what a behaviour does to the
  // animator.
  for (const auto& behaviour : behaviours) behaviour->OnStateExit(*this);
}

// Needs a controller and a valid state_, which callers check first. The time is unwrapped, so 3
// seconds into a 2 second clip gives 1.5.
double Animator::NormalizedTime() const {
  const double length = controller_->states()[static_cast<size_t>(state_)].clip->length();
  return time_ / length;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
  AnimatorStateInfo info;
  if (!controller_ || state_ < 0) return info;
  const AnimatorState& state = controller_->states()[static_cast<size_t>(state_)];
  info.nameHash = state.nameHash;
  info.normalizedTime = static_cast<float>(NormalizedTime());
  info.speed = state.speed;
  // A 2 second clip at speed 2 reports 1 second. At speed 0 a pass never ends, hence infinity
  // instead of a division by zero.
  info.length = state.speed > 0.0f ? static_cast<float>(state.clip->length() / state.speed)
                                   : std::numeric_limits<float>::infinity();
  info.loop = state.clip->loop();
  return info;
}

Pose Animator::CurrentPose() const {
  if (!controller_ || state_ < 0) return Pose{};
  const auto& states = controller_->states();
  const Pose current = states[static_cast<size_t>(state_)].clip->SamplePose(time_);
  if (previousState_ < 0 || blendDuration_ <= 0.0f) return current;
  const Pose previous = states[static_cast<size_t>(previousState_)].clip->SamplePose(previousTime_);
  // With 0.05 seconds of a 0.2 second fade gone the weight is 0.25, still mostly the old pose.
  // Advance clears previousState_ once the fade is complete.
  return Pose::Lerp(previous, current, blendElapsed_ / blendDuration_);
}

// --- stepping ---------------------------------------------------------------------------------

bool Animator::Passes(const AnimatorTransition& transition, double normalizedTime) const {
  // Time keeps counting past the end, so an exit time of 0.75 stays satisfied on later passes and
  // is not tested anew in each loop.
  if (transition.hasExitTime && normalizedTime < transition.exitTime) return false;
  const auto& parameters = controller_->parameters();
  for (const auto& c : transition.conditions) {
    const Value& v = values_[static_cast<size_t>(c.parameter)];
    const AnimatorParameterType type = parameters[static_cast<size_t>(c.parameter)].type;
    // The controller allows If and IfNot on flags alone, the comparisons on numbers alone.
    const auto number = [&] { return type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f; };
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: holds = v.b; break;
      case AnimatorConditionMode::IfNot: holds = !v.b; break;
      case AnimatorConditionMode::Greater: holds = number() > c.threshold; break;
      case AnimatorConditionMode::Less: holds = number() < c.threshold; break;
      case AnimatorConditionMode::Equals: holds = number() == c.threshold; break;
      case AnimatorConditionMode::NotEqual: holds = number() != c.threshold; break;
    }
    // Conditions are joined by "and". An empty list passes, which is how a transition with just an
    // exit time fires.
    if (!holds) return false;
  }
  return true;
}

void Animator::EvaluateTransitions() {
  const double normalizedTime = NormalizedTime();
  const AnimatorTransition* chosen = nullptr;
  // Any-state transitions go before the current state's own, and within each list the first that
  // passes wins, so the authored order is the priority.
  for (const auto& t : controller_->anyStateTransitions()) {
    // Without this, a flag that stays true would restart its own destination each step.
    if (t.destination == state_ && !t.canTransitionToSelf) continue;
    if (Passes(t, normalizedTime)) {
      chosen = &t;
      break;
    }
  }
  if (!chosen) {
    for (const auto& t : controller_->states()[static_cast<size_t>(state_)].transitions) {
      if (Passes(t, normalizedTime)) {
        chosen = &t;
        break;
      }
    }
  }
  if (!chosen) return;
  // The trigger is spent on this transition, so it cannot drive a second one.
  for (const auto& c : chosen->conditions) {
    if (controller_->parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger) {
      // Cleared before EnterState, so a trigger set again by an exit behaviour survives. Triggers
      // tested only by transitions that were not chosen stay set.
      values_[static_cast<size_t>(c.parameter)].b = false;
    }
  }
  EnterState(chosen->destination, 0.0, chosen->duration);
}

// Asked after calls into game code. The pointer comparison catches a swapped controller, for which
// the caller's state and clip references no longer count.
bool Animator::StillRunning(const std::shared_ptr<const AnimatorController>& stepping) const {
  return controller_ == stepping && state_ >= 0 && isActiveAndEnabled();
}

void Animator::Advance(float dt) {
  // Keeps the state, its clip and the collected events alive if a handler replaces the controller
  // below.
  const auto controller = controller_;
  const AnimatorState& state = controller->states()[static_cast<size_t>(state_)];
  const double start = time_;
  // On the first step in a state the range begins one representable value below the start, so an
  // event exactly at the start lies after it. Later steps begin where the last one ended.
  const double from = fresh_ ? std::nextafter(start, -std::numeric_limits<double>::infinity()) : start;
  time_ += static_cast<double>(dt) * state.speed;
  fresh_ = false;

  if (previousState_ >= 0) {
    // The outgoing state keeps moving at its own speed for the blend, but its events and root
    // motion are no longer used.
    previousTime_ += static_cast<double>(dt) * controller->states()[static_cast<size_t>(previousState_)].speed;
    blendElapsed_ += dt;
    if (blendElapsed_ >= blendDuration_) previousState_ = -1;
  }

  // Measured from the true start, not from the lowered one used for events. Step has zeroed the
  // sum beforehand.
  deltaPosition_ += state.clip->RootMotionBetween(start, time_);
  Component* handler = rootMotionHandler_.get();
  const bool handled = handler && handler->isActiveAndEnabled();
  // An active handler suppresses this move, but a disabled one does not. Either way deltaPosition_
  // stays readable.
  if (applyRootMotion && !handled && deltaPosition_ != Vector3(0.0f)) {
    transform().SetLocalPosition(transform().localPosition() + deltaPosition_);
  }

  std::vector<const AnimationEvent*> crossed;
  state.clip->EventsBetween(from, time_, crossed);
  // Taken just before the handlers run, so any later difference comes from one of them.
  const uint64_t generation = generation_;
  for (const AnimationEvent* event : crossed) {
    if (!gameObject().TrySendMessage(event->functionName, event->argument)) {
      MissingOperations::Report("clip event", event->functionName, name() + " (state " + state.name + ")");
    }
    // A handler that changed the state or switched us off ends this clip's events for the frame.
    if (generation_ != generation || !StillRunning(controller)) break;
  }
}

void Animator::Step(float deltaTime) {
  // Cleared before the early returns, so a paused or stateless frame reports no movement rather
  // than repeating the last one.
  deltaPosition_ = Vector3(0.0f);
  if (!controller_ || state_ < 0) return;
  const float dt = updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : deltaTime;
  if (dt <= 0.0f) return;  // paused: nothing moves, nothing fires
  const auto controller = controller_;
  // Transitions are weighed at the time reached last frame, and a state entered here is already
  // advanced by this frame's dt.
  EvaluateTransitions();
  // An exit behaviour may have swapped the controller or disabled the animator. If it merely
  // played another state, Advance goes on with that one.
  if (!StillRunning(controller)) return;
  Advance(dt);
}

}  // namespace platform
