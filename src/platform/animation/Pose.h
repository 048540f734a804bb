#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/Math.h"

namespace platform {

// Joints of the side-view 2D figure the renderer draws. The figure faces +x; "front" limbs are the
// ones nearer the camera (drawn last).
enum class Joint {
  Torso,
  Head,
  UpperArmFront,
  ForearmFront,
  UpperArmBack,
  ForearmBack,
  ThighFront,
  ShinFront,
  ThighBack,
  ShinBack,
  Count
};

inline constexpr std::size_t kJointCount = static_cast<std::size_t>(Joint::Count);

// One frame of the figure. Angles are degrees: 0 means a limb hangs straight down (torso and head
// upright); positive rotates forward / counter-clockwise toward the facing direction.
// Each angle is relative to its parent bone, so a straight limb reads as 0 on the lower segment:
//   Torso            relative to the body (after bodyTilt), pivot at the hip
//   Head             relative to the torso, pivot at the neck
//   UpperArm*        relative to the torso, pivot at the shoulder (0 = along the torso, downward)
//   Forearm*         relative to its upper arm, pivot at the elbow
//   Thigh*           relative to the body (after bodyTilt), pivot at the hip
//   Shin*            relative to its thigh, pivot at the knee (a bent knee is negative)
// A straight punch is UpperArmFront 80, ForearmFront 10 (the fist ends level with the shoulder).
// bodyOffset moves the hip in units (a crouch lowers y); bodyTilt rotates the whole figure about
// the hip (90 = lying on the back).
struct Pose {
  std::array<float, kJointCount> angles{};
  Vector2 bodyOffset{0.0f, 0.0f};
  float bodyTilt = 0.0f;

  float& operator[](Joint joint) { return angles[static_cast<std::size_t>(joint)]; }
  float operator[](Joint joint) const { return angles[static_cast<std::size_t>(joint)]; }

  // Linear blend, t in [0,1].
  static Pose Lerp(const Pose& a, const Pose& b, float t) {
    const float k = math::Clamp01(t);
    Pose out;
    for (std::size_t i = 0; i < kJointCount; ++i) out.angles[i] = a.angles[i] + (b.angles[i] - a.angles[i]) * k;
    out.bodyOffset = a.bodyOffset + (b.bodyOffset - a.bodyOffset) * k;
    out.bodyTilt = a.bodyTilt + (b.bodyTilt - a.bodyTilt) * k;
    return out;
  }
};

inline constexpr std::array<std::string_view, kJointCount> kJointNames = {
    "Torso",       "Head",       "UpperArmFront", "ForearmFront", "UpperArmBack",
    "ForearmBack", "ThighFront", "ShinFront",     "ThighBack",    "ShinBack"};

inline std::string_view JointName(Joint joint) { return kJointNames[static_cast<std::size_t>(joint)]; }

inline std::optional<Joint> JointFromName(std::string_view name) {
  for (std::size_t i = 0; i < kJointCount; ++i)
    if (kJointNames[i] == name) return static_cast<Joint>(i);
  return std::nullopt;
}

}  // namespace platform
