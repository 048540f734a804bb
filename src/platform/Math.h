/*
 * Gives the game its vector and quaternion types as glm aliases, with small helpers that take and
 * return angles in degrees while glm works in radians.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

namespace math {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// glm's constructor takes w first, so this is no rotation.
inline Quaternion Identity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }
inline Quaternion Euler(const Vector3& degrees) { return Quaternion(degrees * kDeg2Rad); }
inline Vector3 EulerAngles(const Quaternion& q) { return glm::eulerAngles(q) * kRad2Deg; }
inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
// If lo is greater than hi, the result is hi.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// t is clamped, so the result never runs past an end: Lerp(2, 6, 1.5) is 6.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }  // halves to even
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

}  // namespace math
}  // namespace platform
