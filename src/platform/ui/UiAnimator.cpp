/*
 * Plays named tween states by writing interpolated alpha, scale, position or colour to the targets
 * of their tracks. Deserialize builds the states; Play looks one up, and StartState fixes the
 * start value of each track and writes the first frame. From then on Update advances the clock and
 * Apply turns it into eased progress per track, until a non-looping state has brought all its
 * tracks to the end. Values travel as a vec4 whatever the property. running_ is parallel to the
 * current state's tracks, so states must not be resized while one plays.
 */
#include "platform/ui/UiAnimator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// The property decides the authored shape: one number for alpha, a colour, or a pair for scale and
// position. Unused components stay zero.
glm::vec4 ReadValue(FieldReader& r, const std::string& key, UiAnimator::Property property) {
  glm::vec4 v{0.0f};
  if (property == UiAnimator::Property::Alpha) {
    r.Read(key, v.x);
    return v;
  }
  if (property == UiAnimator::Property::Color) {
    Color c;
    Color::Read(r, key, c);
    return {c.r, c.g, c.b, c.a};
  }
  Vector2 xy{0.0f};
  r.Read(key, xy);
  return {xy.x, xy.y, 0.0f, 0.0f};
}

}  // namespace

std::int32_t UiAnimator::StringToHash(const std::string& name) { return Animator::StringToHash(name); }

void UiAnimator::Deserialize(FieldReader& fields) {
  fields.Read("defaultState", defaultState);
  fields.Read("unscaledTime", unscaledTime);
  if (fields.Has("states") && fields.node().at("states").is_array()) {
    // Sized up front: track targets are filled in by address once the blueprint is built.
    states.assign(fields.node().at("states").size(), State{});
  }
  size_t si = 0;
  fields.ReadEach("states", [&](FieldReader& s) {
    State& state = states[si++];
    s.Read("name", state.name);
    if (state.name.empty()) s.Fail("name", "a state needs a name");
    state.hash = StringToHash(state.name);
    s.Read("duration", state.duration);
    s.Read("loop", state.loop);
    // Tracks are sized in one go too: ReadReference below receives the address of track.target,
    // which a growing vector would move.
    if (s.Has("tracks") && s.node().at("tracks").is_array()) state.tracks.assign(s.node().at("tracks").size(), Track{});
    size_t ti = 0;
    s.ReadEach("tracks", [&](FieldReader& t) {
      Track& track = state.tracks[ti++];
      t.ReadEnum("property", track.property,
                 {{"alpha", Property::Alpha},
                  {"scale", Property::Scale},
                  {"position", Property::Position},
                  {"color", Property::Color}});
      t.ReadReference("target", track.target);
      // Remembered separately because a start value of zero is valid and differs from having none.
      track.hasFrom = t.Has("from");
      // ReadValue needs the property, so that has to be read before either value.
      if (track.hasFrom) track.from = ReadValue(t, "from", track.property);
      if (!t.Has("to")) t.Fail("to", "a track needs an end value");
      track.to = ReadValue(t, "to", track.property);
      t.Read("delay", track.delay);
      t.Read("duration", track.duration);
      t.ReadEnum("ease", track.ease,
                 {{"Linear", Ease::Linear},
                  {"InQuad", Ease::InQuad},
                  {"OutQuad", Ease::OutQuad},
                  {"InOutQuad", Ease::InOutQuad},
                  {"OutBack", Ease::OutBack}});
    });
  });
  // Can only be checked once the states above have been read.
  if (!defaultState.empty() && !HasState(defaultState))
    fields.Fail("defaultState", "no state named \"" + defaultState + "\"");
}

void UiAnimator::OnEnable() {
  // current_ keeps its index after a state finishes, so enabling the object again does not replay
  // the default.
  if (!isPlaying() && !defaultState.empty() && current_ < 0) Play(defaultState);
}

bool UiAnimator::HasState(const std::string& name) const {
  return std::any_of(states.begin(), states.end(), [&](const State& s) { return s.name == name; });
}

const std::string& UiAnimator::currentState() const {
  // Static so that the returned reference outlives the call when no state has been started.
  static const std::string kNone;
  return current_ >= 0 ? states[static_cast<size_t>(current_)].name : kNone;
}

// The first state with a matching name wins. An unknown name leaves the running state untouched.
void UiAnimator::Play(const std::string& stateName) {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return StartState(static_cast<int>(i));
  }
  Log::Warning("UiAnimator on " + gameObject().name() + ": no state \"" + stateName + "\"");
}

void UiAnimator::Play(std::int32_t stateHash) {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].hash == stateHash) return StartState(static_cast<int>(i));
  }
  Log::Warning("UiAnimator on " + gameObject().name() + ": no state with hash " + std::to_string(stateHash));
}

void UiAnimator::StartState(int index) {
  current_ = index;
  finished_ = false;
  elapsed_ = 0.0f;
  const State& state = states[static_cast<size_t>(index)];
  running_.assign(state.tracks.size(), Running{});
  for (size_t i = 0; i < state.tracks.size(); ++i) {
    const Track& t = state.tracks[i];
    // Start values are captured once, before Apply writes anything. A state that interrupts
    // another therefore continues from wherever its properties stand, unless the track authors its
    // own start.
    running_[i].from = t.hasFrom ? t.from : Read(t);
  }
  // Shows the start values at once instead of waiting for the next Update.
  Apply(0.0f);
}

void UiAnimator::Update() {
  if (!isPlaying()) return;
  elapsed_ += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  Apply(elapsed_);
}

void UiAnimator::Finish() {
  if (!isPlaying()) return;
  // The largest float serves as a time past the end of any track; Apply recognises it and does not
  // wrap it.
  Apply(std::numeric_limits<float>::max());
}

void UiAnimator::Apply(float elapsed) {
  const State& state = states[static_cast<size_t>(current_)];
  bool done = true;
  float longest = 0.0f;
  for (const Track& t : state.tracks) {
    // One pass lasts until the last track ends: a 0.1 delay with a 0.25 duration makes 0.35.
    longest = std::max(longest, t.delay + (t.duration >= 0.0f ? t.duration : state.duration));
  }
  // With a longest track of 0.5, an elapsed time of 1.2 wraps to 0.2. The zero check matters
  // because fmod by zero yields NaN.
  if (state.loop && longest > 0.0f && elapsed != std::numeric_limits<float>::max())
    elapsed = std::fmod(elapsed, longest);
  for (size_t i = 0; i < state.tracks.size(); ++i) {
    const Track& t = state.tracks[i];
    const float length = t.duration >= 0.0f ? t.duration : state.duration;
    // Negative during the delay, which clamps to progress 0 and holds the start value. With delay
    // 0.1, duration 0.3 and elapsed 0.25, local is 0.15 and progress 0.5.
    const float local = elapsed - t.delay;
    // A track of zero length jumps from start to end when its delay is over, without a division by
    // zero.
    float progress = length > 0.0f ? local / length : (local >= 0.0f ? 1.0f : 0.0f);
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (progress < 1.0f) done = false;
    const float e = Eased(t.ease, progress);
    Write(t, running_[i].from + (t.to - running_[i].from) * e);
  }
  // A looping state never finishes, so it plays until another replaces it. A non-looping state
  // without tracks finishes as soon as it starts.
  finished_ = done && !state.loop;
}

float UiAnimator::Eased(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    // Overshoots the end value before settling on it: t 0.5 already gives about 1.09, while 0 and
    // 1 map to themselves.
    case Ease::OutBack: {
      const float c1 = 1.70158f;
      const float c3 = c1 + 1.0f;
      const float u = t - 1.0f;
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

GameObject& UiAnimator::TargetOf(const Track& track) const { return track.target ? *track.target : gameObject(); }

glm::vec4 UiAnimator::Read(const Track& track) const {
  GameObject& target = TargetOf(track);
  switch (track.property) {
    case Property::Alpha:
      // A CanvasGroup takes precedence over a Graphic, and Write must choose in the same order or
      // a track would start from one and change the other.
      if (auto* group = target.GetComponent<CanvasGroup>()) return {group->alpha, 0, 0, 0};
      if (auto* g = target.GetComponent<Graphic>()) return {g->color.a, 0, 0, 0};
      return {1, 0, 0, 0};
    case Property::Scale: {
      const Vector3& s = target.transform().localScale();
      return {s.x, s.y, 0, 0};
    }
    case Property::Position:
      if (auto* rt = target.GetComponent<RectTransform>())
        return {rt->anchoredPosition.x, rt->anchoredPosition.y, 0, 0};
      return {0, 0, 0, 0};
    case Property::Color:
      if (auto* g = target.GetComponent<Graphic>()) return {g->color.r, g->color.g, g->color.b, g->color.a};
      return {1, 1, 1, 1};
  }
  return {};
}

void UiAnimator::Write(const Track& track, const glm::vec4& v) const {
  GameObject& target = TargetOf(track);
  switch (track.property) {
    case Property::Alpha:
      if (auto* group = target.GetComponent<CanvasGroup>()) {
        // Clamped because OutBack can carry alpha beyond 1.
        group->alpha = std::clamp(v.x, 0.0f, 1.0f);
      } else if (auto* g = target.GetComponent<Graphic>()) {
        g->color.a = std::clamp(v.x, 0.0f, 1.0f);
      }
      break;
    case Property::Scale: {
      // Only x and y are animated; z is kept as it is.
      const Vector3 s = target.transform().localScale();
      target.transform().SetLocalScale({v.x, v.y, s.z});
      break;
    }
    case Property::Position:
      if (auto* rt = target.GetComponent<RectTransform>()) rt->anchoredPosition = {v.x, v.y};
      break;
    case Property::Color:
      if (auto* g = target.GetComponent<Graphic>()) g->color = {v.x, v.y, v.z, v.w};
      break;
  }
}

}  // namespace platform
