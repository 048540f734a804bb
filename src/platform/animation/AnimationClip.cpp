/*
 * Reads a clip from content and answers what it holds at one time or between two. Deserialize
 * rejects keys that are out of order, because the samplers binary-search them for the key at or
 * before a time and blend towards the next. Single samples first bring the time into the clip,
 * while events and root-motion gains follow a playhead that runs on through the loops.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/resources/FieldReader.h"

namespace platform {
namespace {

// Call it after the reads, since it reports the keys that nothing has asked for by then.
void WarnUnread(const FieldReader& fields) {
  for (const auto& key : fields.UnreadKeys()) {
    Log::Warning("content: " + fields.file() + ": at " + fields.pointer() + "/" + key + ": unknown field");
  }
}

template <typename Key>
void RequireTimeOrder(const FieldReader& key, const std::vector<Key>& keys, double time, double length) {
  // The small tolerance lets a key sit on the clip's end despite rounding. Equal times pass the
  // order check, which allows a sudden jump between two keys.
  if (time < 0.0 || time > length + 1e-6) key.Fail("time", "key time must lie within the clip's length");
  if (!keys.empty() && time < keys.back().time) key.Fail("time", "keys must be in time order");
}

// Index of the last key at or before `time`; keys are sorted and non-empty.
template <typename Key>
size_t KeyBefore(const std::vector<Key>& keys, double time) {
  // For keys at 0, 0.2, 0.2 and 0.4, time 0.2 gives index 2, the later of the equal pair. A time
  // before the first key gives 0.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Key& k) { return t < k.time; });
  return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

}  // namespace

void AnimationClip::Deserialize(FieldReader& fields) {
  fields.Read("length", length_);
  // Written as a negated comparison so that NaN fails too. The length is settled first because the
  // time checks below measure against it.
  if (!(length_ >= kMinimumLength)) fields.Fail("length", "a clip must last at least 0.01 seconds");
  fields.Read("loop", loop_);

  fields.ReadEach("events", [&](FieldReader& e) {
    AnimationEvent event;
    e.Read("time", event.time);
    e.Read("function", event.functionName);
    if (event.functionName.empty()) e.Fail("function", "an event needs the name of the operation it calls");
    if (event.time < 0.0 || event.time > length_ + 1e-6) e.Fail("time", "event time must lie within the clip's length");
    if (e.Has("argument")) {
      const auto& arg = e.node().at("argument");
      if (arg.is_string()) {
        std::string text;
        e.Read("argument", text);
        event.argument = text;
      } else if (arg.is_number_integer()) {
        // Integers are tested before is_number, which is true for them as well; otherwise 2 would
        // arrive as a float.
        int value = 0;
        e.Read("argument", value);
        event.argument = value;
      } else if (arg.is_number()) {
        float value = 0.0f;
        e.Read("argument", value);
        event.argument = value;
      } else {
        e.Fail("argument", "an event argument is a text or a number");
      }
    }
    WarnUnread(e);
    events_.push_back(std::move(event));
  });
  // EventsBetween emits in this order; the stable sort keeps events of equal time as the file
  // lists them.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });

  fields.ReadEach("rootMotion", [&](FieldReader& k) {
    MotionKey key{0.0, Vector3(0.0f)};
    k.Read("time", key.time);
    k.Read("value", key.value);
    RequireTimeOrder(k, rootMotion_, key.time, length_);
    WarnUnread(k);
    rootMotion_.push_back(key);
  });

  fields.ReadEach("pose", [&](FieldReader& k) {
    // Starts as a copy of the previous key's pose, so whatever this key leaves out carries over.
    PoseKey key{0.0, pose_.empty() ? Pose{} : pose_.back().pose};
    k.Read("time", key.time);
    RequireTimeOrder(k, pose_, key.time, length_);
    k.ReadObject("joints", [&](FieldReader& joints) {
      for (auto it = joints.node().begin(); it != joints.node().end(); ++it) {
        const auto joint = JointFromName(it.key());
        if (!joint) joints.Fail(it.key(), "unknown joint \"" + it.key() + "\"");
        joints.Read(it.key(), key.pose[*joint]);
      }
    });
    k.Read("bodyOffset", key.pose.bodyOffset);
    k.Read("bodyTilt", key.pose.bodyTilt);
    WarnUnread(k);
    pose_.push_back(key);
  });
}

double AnimationClip::Wrap(double time) const {
  if (loop_) {
    // fmod keeps the sign of its input: with length 0.4, time -0.1 stays -0.1 and is lifted to
    // 0.3. A time of exactly one length wraps to 0.
    const double wrapped = std::fmod(time, length_);
    return wrapped < 0.0 ? wrapped + length_ : wrapped;
  }
  return std::clamp(time, 0.0, length_);
}

Pose AnimationClip::SamplePose(double time) const {
  if (pose_.empty()) return Pose{};
  const double t = Wrap(time);
  const size_t i = KeyBefore(pose_, t);
  // Holds the nearest key when the time is before the first or past the last. Otherwise the blend
  // is linear: between keys at 0 and 0.4, time 0.1 gives a weight of 0.25.
  if (i + 1 >= pose_.size() || t <= pose_[i].time) return pose_[i].pose;
  const PoseKey& a = pose_[i];
  const PoseKey& b = pose_[i + 1];
  const double span = b.time - a.time;
  return span <= 0.0 ? b.pose : Pose::Lerp(a.pose, b.pose, static_cast<float>((t - a.time) / span));
}

Vector3 AnimationClip::MotionAt(double clipTime) const {
  if (rootMotion_.empty()) return Vector3(0.0f);
  const size_t i = KeyBefore(rootMotion_, clipTime);
  if (i + 1 >= rootMotion_.size() || clipTime <= rootMotion_[i].time) return rootMotion_[i].value;
  const MotionKey& a = rootMotion_[i];
  const MotionKey& b = rootMotion_[i + 1];
  const double span = b.time - a.time;
  return span <= 0.0 ? b.value : math::Lerp(a.value, b.value, static_cast<float>((clipTime - a.time) / span));
}

Vector3 AnimationClip::SampleRootMotion(double time) const { return MotionAt(Wrap(time)); }

Vector3 AnimationClip::UnwrappedMotion(double time) const {
  const double t = std::max(time, 0.0);
  if (!loop_) return MotionAt(std::min(t, length_));
  // Whole loops each add the curve's net travel, then the rest is sampled. With length 0.4 and x
  // going evenly from 0 to 0.5, time 1.0 is two loops plus 0.2, so 1.0 + 0.25 = 1.25.
  const double cycles = std::floor(t / length_);
  const Vector3 cycle = MotionAt(length_) - MotionAt(0.0);
  return cycle * static_cast<float>(cycles) + MotionAt(t - cycles * length_);
}

Vector3 AnimationClip::RootMotionBetween(double from, double to) const {
  if (rootMotion_.empty() || to <= from) return Vector3(0.0f);
  // Taking the difference cancels any offset the curve has at its start.
  return UnwrappedMotion(to) - UnwrappedMotion(from);
}

// The pointers handed out refer into events_, so they are good only while the clip lives and its
// list is unchanged.
void AnimationClip::EventsBetween(double from, double to, std::vector<const AnimationEvent*>& out) const {
  if (events_.empty() || to <= from) return;
  if (!loop_) {
    for (const auto& e : events_) {
      if (e.time > from && e.time <= to) out.push_back(&e);
    }
    return;
  }
  // Visits each loop the interval touches. With length 0.4, moving from 0.3 to 0.5 covers cycles 0
  // and 1; an event at 0.05 is skipped in the first and fires at 0.45 in the second. A negative
  // start begins at cycle 0, as no event lies before it.
  const long long first = from < 0.0 ? 0 : static_cast<long long>(std::floor(from / length_));
  const long long last = static_cast<long long>(std::floor(to / length_));
  for (long long cycle = first; cycle <= last; ++cycle) {
    const double base = static_cast<double>(cycle) * length_;
    for (const auto& e : events_) {
      const double t = base + e.time;
      if (t > from && t <= to) out.push_back(&e);
    }
  }
}

}  // namespace platform
