/*
 * Turns an authored controller into the parameter, state and transition tables that animators play
 * from, and answers lookups on them. Names are resolved to list indices while loading, so stepping
 * needs no string work. The reading order matters: parameters come before the conditions that test
 * them, state names before the transitions that lead to them, and states before the default state
 * is looked up. Bad content is rejected through Fail, and the code after such a call counts on it
 * not returning; unknown fields merely warn.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/animation/StateMachineBehaviourRegistry.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Resources.h"

namespace platform {
namespace {

// Call it once the fields of an object have been read, as whatever is still unread then is
// reported. The ignored keys are those handled by other means.
void WarnUnread(const FieldReader& fields, std::initializer_list<const char*> ignored = {}) {
  for (const auto& key : fields.UnreadKeys(ignored)) {
    Log::Warning("content: " + fields.file() + ": at " + fields.pointer() + "/" + key + ": unknown field");
  }
}

}  // namespace

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool: return "Bool";
    case AnimatorParameterType::Trigger: return "Trigger";
    case AnimatorParameterType::Float: return "Float";
    case AnimatorParameterType::Int: return "Int";
  }
  // Reached only by a value outside the enum; it keeps the messages built from this printable.
  return "?";
}

void AnimatorController::Deserialize(FieldReader& fields) {
  fields.ReadEach("parameters", [&](FieldReader& p) { ReadParameter(p); });

  // Transitions name states that may come later in the file, so learn the names first.
  std::vector<std::string> stateNames;
  if (fields.Has("states") && fields.node().at("states").is_array()) {
    for (const auto& s : fields.node().at("states")) {
      // An entry without a usable name still adds an empty string, so positions here stay equal to
      // the indices states_ will have. ReadState rejects such an entry later.
      stateNames.push_back(s.is_object() && s.contains("name") && s.at("name").is_string()
                               ? s.at("name").get<std::string>()
                               : std::string());
    }
  }
  fields.ReadEach("states", [&](FieldReader& s) {
    ReadState(s);
    // ReadState has just appended this state, so back() is the one these transitions belong to.
    s.ReadEach("transitions",
               [&](FieldReader& t) { states_.back().transitions.push_back(ReadTransition(t, stateNames)); });
    // ReadBehaviours goes through a reader of its own, so this one is told to ignore that key.
    WarnUnread(s, {"behaviours"});
  });
  if (states_.empty()) fields.Fail("states", "a controller needs at least one state");

  fields.ReadEach("anyState", [&](FieldReader& t) { anyState_.push_back(ReadTransition(t, stateNames)); });

  // Optional: without it defaultState_ keeps its initial value. The lookup uses stateIndex_, which
  // is complete only after the states have been read.
  if (fields.Has("defaultState")) {
    std::string name;
    fields.Read("defaultState", name);
    defaultState_ = FindState(Animator::StringToHash(name));
    if (defaultState_ < 0) fields.Fail("defaultState", "no state \"" + name + "\"");
  }
}

void AnimatorController::ReadParameter(FieldReader& p) {
  AnimatorParameter parameter;
  p.Read("name", parameter.name);
  if (parameter.name.empty()) p.Fail("name", "a parameter needs a name");
  p.ReadEnum("kind", parameter.type,
             {{"Bool", AnimatorParameterType::Bool},
              {"Trigger", AnimatorParameterType::Trigger},
              {"Float", AnimatorParameterType::Float},
              {"Int", AnimatorParameterType::Int}});
  // The kind has no silent default, because it decides which value the parameter holds and which
  // conditions may test it.
  if (!p.Has("kind")) p.Fail("kind", "a parameter needs a kind (Bool, Trigger, Float or Int)");
  switch (parameter.type) {
    case AnimatorParameterType::Bool: p.Read("default", parameter.defaultBool); break;
    case AnimatorParameterType::Float: p.Read("default", parameter.defaultFloat); break;
    case AnimatorParameterType::Int: p.Read("default", parameter.defaultInt); break;
    // A trigger takes no authored default, so a "default" given for one is left unread and gets
    // reported below.
    case AnimatorParameterType::Trigger: break;
  }
  parameter.id = Animator::StringToHash(parameter.name);
  // Id 0 means "no id yet" to the game, so no real parameter may have it.
  if (parameter.id == 0) p.Fail("name", "the parameter name hashes to 0; choose another name");
  // Ids are the keys, so two different names with the same hash cannot live together either. The
  // message shows the earlier name to tell a collision from a repeat.
  if (parameterIndex_.count(parameter.id)) {
    p.Fail("name", "parameter \"" + parameter.name + "\" is declared twice (or its id collides with \"" +
                       parameters_[parameterIndex_.at(parameter.id)].name + "\")");
  }
  WarnUnread(p);
  // The index is taken before the push, so it is the position the parameter is about to get.
  parameterIndex_[parameter.id] = static_cast<int>(parameters_.size());
  parameters_.push_back(std::move(parameter));
}

void AnimatorController::ReadState(FieldReader& s) {
  AnimatorState state;
  s.Read("name", state.name);
  if (state.name.empty()) s.Fail("name", "a state needs a name");
  state.nameHash = Animator::StringToHash(state.name);
  if (stateIndex_.count(state.nameHash)) s.Fail("name", "state \"" + state.name + "\" is declared twice");

  if (!s.Has("clip")) s.Fail("clip", "state \"" + state.name + "\" needs a clip");
  // A string names a shared clip resource, and anything else is read as a clip written inside the
  // state.
  if (s.node().at("clip").is_string()) {
    std::string path;
    s.Read("clip", path);
    state.clip = Resources::Load<AnimationClip>(path);
    if (!state.clip) s.Fail("clip", "no animation clip \"" + path + "\"");
  } else {
    auto inlineClip = std::make_shared<AnimationClip>();
    // Gives the inline clip a path of its own: state "Run" in controller "hero" becomes
    // "hero#Run".
    inlineClip->SetResourcePath(resourcePath() + "#" + state.name);
    s.ReadObject("clip", [&](FieldReader& c) {
      inlineClip->Deserialize(c);
      WarnUnread(c, {"type"});
    });
    state.clip = inlineClip;
  }

  s.Read("speed", state.speed);
  // Written as a negated comparison so that NaN fails as well. Zero is allowed and holds the clip
  // still; infinity is not.
  if (!(state.speed >= 0.0f) || !std::isfinite(state.speed)) s.Fail("speed", "speed must be zero or more");
  ReadBehaviours(s, state);
  stateIndex_[state.nameHash] = static_cast<int>(states_.size());
  states_.push_back(std::move(state));
}

void AnimatorController::ReadBehaviours(FieldReader& s, AnimatorState& state) {
  if (!s.Has("behaviours")) return;
  const auto& list = s.node().at("behaviours");
  if (!list.is_array()) s.Fail("behaviours", "expected an array of behaviours");
  // Names alone are accepted; turn them into entries so one reader handles both spellings.
  nlohmann::json entries = nlohmann::json::array();
  // An entry "Shake" becomes {"type": "Shake"}, while other entries are copied unchanged.
  for (const auto& b : list) entries.push_back(b.is_string() ? nlohmann::json{{"type", b}} : b);
  nlohmann::json holder = {{"behaviours", entries}};
  // The rebuilt list is read under the original file and pointer, so messages still lead to the
  // authored place. The holder must outlive this reader.
  FieldReader reader(holder, s.file(), s.pointer(), nullptr);
  reader.ReadEach("behaviours", [&](FieldReader& b) {
    std::string type;
    b.Read("type", type);
    auto behaviour = StateMachineBehaviourRegistry::Create(type);
    // The next line uses the behaviour directly, so an unknown type must stop here.
    if (!behaviour) b.Fail("type", "unknown state behaviour \"" + type + "\"");
    behaviour->Deserialize(b);
    WarnUnread(b);
    state.behaviours.push_back(std::move(behaviour));
  });
}

AnimatorTransition AnimatorController::ReadTransition(FieldReader& t, const std::vector<std::string>& stateNames) {
  AnimatorTransition transition;
  std::string to;
  t.Read("to", to);
  if (to.empty()) t.Fail("to", "a transition needs the name of the state it leads to");
  transition.destination = -1;
  for (size_t i = 0; i < stateNames.size(); ++i) {
    // The position in stateNames serves as the destination index, which lets a transition lead to
    // a state not read yet, or back to its own.
    if (stateNames[i] == to) transition.destination = static_cast<int>(i);
  }
  if (transition.destination < 0) t.Fail("to", "no state \"" + to + "\"");
  t.ReadEach("conditions", [&](FieldReader& c) { transition.conditions.push_back(ReadCondition(c)); });
  if (t.Has("exitTime")) {
    // The flag is kept apart from the value, because an exit time of 0 is a valid one and differs
    // from having none.
    transition.hasExitTime = true;
    t.Read("exitTime", transition.exitTime);
    if (!(transition.exitTime >= 0.0f)) t.Fail("exitTime", "exit time must be zero or more");
  }
  t.Read("duration", transition.duration);
  if (!(transition.duration >= 0.0f)) t.Fail("duration", "duration must be zero or more");
  t.Read("canTransitionToSelf", transition.canTransitionToSelf);
  // With neither, Passes would let the transition through on each step, leaving its state at once.
  if (transition.conditions.empty() && !transition.hasExitTime) {
    t.Fail("", "a transition needs a condition or an exit time");
  }
  WarnUnread(t);
  return transition;
}

AnimatorCondition AnimatorController::ReadCondition(FieldReader& c) {
  AnimatorCondition condition;
  std::string name;
  c.Read("parameter", name);
  if (name.empty()) c.Fail("parameter", "a condition needs a parameter");
  // Stored as an index, which Passes uses on the animator's values without checking it, so an
  // unknown name must be refused here.
  condition.parameter = FindParameter(Animator::StringToHash(name));
  if (condition.parameter < 0) c.Fail("parameter", "no parameter \"" + name + "\"");
  const AnimatorParameterType type = parameters_[condition.parameter].type;

  const bool numeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
  // Only numbers must name a mode; a condition on a Bool or Trigger may leave it out and keep the
  // mode AnimatorCondition starts with.
  if (numeric && !c.Has("mode")) c.Fail("mode", "a condition on a number needs a mode");
  c.ReadEnum("mode", condition.mode,
             {{"If", AnimatorConditionMode::If},
              {"IfNot", AnimatorConditionMode::IfNot},
              {"Greater", AnimatorConditionMode::Greater},
              {"Less", AnimatorConditionMode::Less},
              {"Equals", AnimatorConditionMode::Equals},
              {"NotEqual", AnimatorConditionMode::NotEqual}});
  const auto mode = condition.mode;
  // Passes reads the flag or the number according to the mode, so a mode that does not fit the
  // type would read the wrong member of the value. A Trigger accepts just If, and a Float has no
  // NotEqual.
  bool valid = false;
  switch (type) {
    case AnimatorParameterType::Bool:
      valid = mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
      break;
    case AnimatorParameterType::Trigger: valid = mode == AnimatorConditionMode::If; break;
    case AnimatorParameterType::Float:
      valid = mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less ||
              mode == AnimatorConditionMode::Equals;
      break;
    case AnimatorParameterType::Int:
      valid = mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less ||
              mode == AnimatorConditionMode::Equals || mode == AnimatorConditionMode::NotEqual;
      break;
  }
  if (!valid)
    c.Fail("mode", std::string("this mode does not apply to a ") + AnimatorParameterTypeName(type) + " parameter");
  if (numeric) {
    if (!c.Has("threshold")) c.Fail("threshold", "a condition on a number needs a threshold");
    c.Read("threshold", condition.threshold);
    // An Int is compared as a float, so 2.5 could never be equal to it: floor gives 2 and the
    // threshold is refused, while 3.0 passes.
    if (type == AnimatorParameterType::Int && std::floor(condition.threshold) != condition.threshold) {
      c.Fail("threshold", "an Int parameter compares with a whole number");
    }
  }
  WarnUnread(c);
  return condition;
}

// Returns the position in parameters_, or -1 for an unknown id.
int AnimatorController::FindParameter(int id) const {
  auto it = parameterIndex_.find(id);
  return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindState(int nameHash) const {
  auto it = stateIndex_.find(nameHash);
  return it == stateIndex_.end() ? -1 : it->second;
}

// Tells from the tables alone where a trigger leads, without an animator. It takes the first
// transition that tests the trigger, any-state ones first and then state by state in file order,
// and ignores other conditions and exit times. The result is -1 if the id is no trigger or nothing
// tests it.
int AnimatorController::StateAfterTrigger(int triggerId) const {
  const int parameter = FindParameter(triggerId);
  if (parameter < 0 || parameters_[static_cast<size_t>(parameter)].type != AnimatorParameterType::Trigger) return -1;
  const auto tests = [parameter](const AnimatorTransition& t) {
    return std::any_of(t.conditions.begin(), t.conditions.end(),
                       [parameter](const AnimatorCondition& c) { return c.parameter == parameter; });
  };
  for (const auto& t : anyState_) {
    if (tests(t)) return t.destination;
  }
  for (const auto& state : states_) {
    for (const auto& t : state.transitions) {
      if (tests(t)) return t.destination;
    }
  }
  return -1;
}

double AnimatorController::SecondsToEvent(int state, std::string_view function) const {
  if (state < 0 || state >= static_cast<int>(states_.size())) return -1.0;
  const AnimatorState& s = states_[static_cast<size_t>(state)];
  // At speed 0 no later event is ever reached, and the division below would fail.
  if (!s.clip || !(s.speed > 0.0f)) return -1.0;
  double first = -1.0;
  for (const auto& event : s.clip->events()) {
    // A negative value means none found yet, so an event at time 0 still counts. The full list is
    // searched, so the events need not be sorted.
    if (event.functionName == function && (first < 0.0 || event.time < first)) first = event.time;
  }
  return first < 0.0 ? -1.0 : first / s.speed;
}

}  // namespace platform
