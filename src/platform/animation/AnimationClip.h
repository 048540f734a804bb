#pragma once
// An animation clip: a length, a loop flag, timed events, an optional root-motion curve and the pose
// keys the renderer draws. Content format (its own file, or inline as a controller state's "clip"):
//
//   {
//     "type": "AnimationClip",
//     "length": 0.4,                  seconds, at least 0.01
//     "loop": false,                  default false
//     "events": [                     any order; each fires once every time the playhead crosses it
//       {"time": 0.2, "function": "Check4Hit"},
//       {"time": 0.25, "function": "PlaySFX", "argument": "PunchWhoosh"},
//       {"time": 0.3, "function": "AddForceCoroutine", "argument": 2.5}
//     ],
//     "rootMotion": [                 displacement from the clip's start, in the figure's own frame
//       {"time": 0, "value": [0, 0, 0]},          (+x is the facing direction)
//       {"time": 0.4, "value": [0.5, 0, 0]}
//     ],
//     "pose": [
//       {"time": 0, "joints": {"UpperArmFront": 80, "ForearmFront": 10}, "bodyOffset": [0, 0], "bodyTilt": 0},
//       {"time": 0.4, "joints": {"UpperArmFront": 20}}
//     ]
//   }
//
// Event "argument" is optional: a text arrives as std::string, a whole number (2) as int, a number
// written with a fraction (2.5, 2.0) as float. The named operation is called on every component of
// the animator's object that exposes it.
// Root-motion and pose keys are in time order within [0, length] and interpolate linearly; outside
// the keys the nearest key holds. Joint names are those of platform::Joint (see Pose.h). A pose key
// that leaves out a joint, the body offset or the tilt keeps the value of the key before it (the
// first key starts from the neutral standing pose).
#include <any>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/animation/Pose.h"
#include "platform/resources/Asset.h"

namespace platform {

struct AnimationEvent {
  double time = 0.0;
  std::string functionName;
  std::any argument;  // empty, std::string, int or float
};

class AnimationClip : public Asset {
 public:
  static constexpr double kMinimumLength = 0.01;

  void Deserialize(FieldReader& fields) override;

  double length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<AnimationEvent>& events() const { return events_; }
  bool hasRootMotion() const { return !rootMotion_.empty(); }

  // `time` is the clip's own time in seconds; looping clips wrap it, others clamp it.
  Pose SamplePose(double time) const;
  Vector3 SampleRootMotion(double time) const;

  // The events crossed when the playhead moves from `from` (exclusive) to `to` (inclusive), in the
  // order they happen. Times run on from the state's start without wrapping; a negative `from`
  // means "before the start", so events at time 0 are included.
  void EventsBetween(double from, double to, std::vector<const AnimationEvent*>& out) const;
  // Root motion gained between two such unwrapped times; every completed loop adds one full cycle.
  Vector3 RootMotionBetween(double from, double to) const;

 private:
  struct PoseKey {
    double time;
    Pose pose;
  };
  struct MotionKey {
    double time;
    Vector3 value;
  };

  double Wrap(double time) const;
  Vector3 MotionAt(double clipTime) const;
  Vector3 UnwrappedMotion(double time) const;

  double length_ = 1.0;
  bool loop_ = false;
  std::vector<AnimationEvent> events_;
  std::vector<MotionKey> rootMotion_;
  std::vector<PoseKey> pose_;
};

}  // namespace platform
