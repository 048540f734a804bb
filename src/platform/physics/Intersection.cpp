/*
 * Tests boxes and capsules in world space: whether two overlap, how far and which way to move one
 * out of the other, and where a ray first enters. Overlap, Penetration and Raycast choose a
 * routine by kind. A capsule is a segment from p0 to p1 with a radius, so its overlap tests become
 * distances from that segment to another one or to a box, while two boxes go through a
 * separating-axis test. No state is kept between calls, and the normal, depth or hit is meaningful
 * only when the call returns true.
 */
#include "platform/physics/Intersection.h"

#include <algorithm>
#include <limits>

namespace platform::intersection {
namespace {

// Compared with a squared sine in both uses, so directions within about 0.001 radian of each other
// count as parallel.
constexpr float kParallel = 1e-6f;
constexpr float kSeparated = 1e-6f;  // closer than this counts as the cores touching

float Square(float v) { return v * v; }

// Takes the part of up that lies across the capsule's axis, so a lying capsule yields straight up.
// For an upright one almost nothing is left to normalize, and the X axis is used in the same way.
// A capsule with no length has no axis to avoid and gets up.
Vector3 AnyNormalAcross(const WorldShape& capsule) {
  const Vector3 up(0.0f, 1.0f, 0.0f);
  const Vector3 axis = capsule.p1 - capsule.p0;
  const float len2 = glm::dot(axis, axis);
  if (len2 < 1e-12f) return up;
  const Vector3 u = axis / std::sqrt(len2);
  Vector3 n = up - u * glm::dot(up, u);
  if (glm::dot(n, n) < 1e-6f) n = Vector3(1, 0, 0) - u * u.x;
  return glm::normalize(n);
}

// Separating-axis test of two oriented boxes. On overlap, the axis of least overlap (from `a`
// towards `b`) and that overlap; faces win over edge pairs unless an edge pair is clearly shallower.
bool BoxBox(const WorldShape& a, const WorldShape& b, Vector3* axisOut, float* depthOut) {
  float R[3][3];
  float AbsR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      R[i][j] = glm::dot(a.axes[i], b.axes[j]);
      // The padding keeps rounding on nearly parallel edges from showing a gap that is not there,
      // at the price of slightly larger overlaps.
      AbsR[i][j] = std::abs(R[i][j]) + 1e-6f;
    }
  }
  const Vector3 between = b.center - a.center;
  const float t[3] = {glm::dot(between, a.axes[0]), glm::dot(between, a.axes[1]), glm::dot(between, a.axes[2])};
  const Vector3& ea = a.halfExtents;
  const Vector3& eb = b.halfExtents;

  float best = std::numeric_limits<float>::max();
  Vector3 bestAxis = a.axes[0];
  auto consider = [&](float overlap, const Vector3& axis, float preference) {
    // Only the comparison is weighted; the plain overlap is stored. With a face at 0.5, an edge
    // pair at 0.4999 weighs 0.5004 and loses. The strict comparison leaves ties with the earlier
    // axis.
    if (overlap * preference < best) {
      best = overlap;
      bestAxis = axis;
    }
  };

  for (int i = 0; i < 3; ++i) {
    const float ra = ea[i];
    const float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
    const float overlap = ra + rb - std::abs(t[i]);
    if (overlap < 0.0f) return false;
    consider(overlap, a.axes[i], 1.0f);
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
    const float rb = eb[j];
    const float overlap = ra + rb - std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]);
    if (overlap < 0.0f) return false;
    consider(overlap, b.axes[j], 1.0f);
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const float len2 = 1.0f - R[i][j] * R[i][j];
      if (len2 < kParallel) continue;  // parallel edges: the face axes already decide
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // The cross product of the two edges is not unit length, so both reaches and the distance
      // are scaled by its length. The sign is still right for the gap test, but the overlap must
      // be divided by that length before it can compete with the faces.
      const float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
      const float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
      const float dist = std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
      const float overlap = ra + rb - dist;
      if (overlap < 0.0f) return false;
      const float len = std::sqrt(len2);
      consider(overlap / len, glm::cross(a.axes[i], b.axes[j]) / len, 1.001f);
    }
  }
  if (axisOut) *axisOut = glm::dot(between, bestAxis) < 0.0f ? -bestAxis : bestAxis;
  if (depthOut) *depthOut = best;
  return true;
}

// Gives the direction from the box towards the capsule. While the core segment is outside, the
// closest points decide: radius 0.5 at distance 0.3 gives depth 0.2. Once it touches or enters the
// box that gap has no usable direction, and the faces of the swept box are searched instead.
bool CapsuleBoxPenetration(const WorldShape& capsule, const WorldShape& box, Vector3& normal, float& depth) {
  const ClosestPoints cp = SegmentBox(capsule.p0, capsule.p1, box);
  if (cp.distanceSquared >= Square(capsule.radius)) return false;
  const float d = std::sqrt(cp.distanceSquared);
  if (d > kSeparated) {
    normal = (cp.onA - cp.onB) / d;
    depth = capsule.radius - d;
    return true;
  }
  // The core is inside the box. The shape of all offsets at which they overlap is the box swept
  // along the segment, grown by the radius; its faces face along the box's axes and along the
  // segment crossed with each of them, so the shortest way out lies along one of those six.
  // A close call goes upwards, so a unit spawned into the street climbs out on top.
  const Vector3 axis = capsule.p1 - capsule.p0;
  const float axisLength = glm::length(axis);
  Vector3 candidates[6];
  int count = 0;
  for (int i = 0; i < 3; ++i) candidates[count++] = box.axes[i];
  if (axisLength > 1e-6f) {
    for (int i = 0; i < 3; ++i) {
      const Vector3 n = glm::cross(axis / axisLength, box.axes[i]);
      const float len = glm::length(n);
      // A segment almost along a box axis gives a cross product too short to normalize reliably.
      if (len > 1e-3f) candidates[count++] = n / len;
    }
  }
  float bestScore = std::numeric_limits<float>::max();
  const auto consider = [&](float overlap, const Vector3& direction) {
    // A straight upward exit is scored 1% cheaper, so 1.0 up beats 0.995 sideways. The depth
    // handed back is the true overlap, not the score.
    const float score = overlap * (1.0f - 0.01f * std::max(0.0f, direction.y));
    if (score < bestScore) {
      bestScore = score;
      depth = overlap;
      normal = direction;
    }
  };
  for (int k = 0; k < count; ++k) {
    const Vector3& n = candidates[k];
    const float boxReach = box.halfExtents.x * std::abs(glm::dot(n, box.axes[0])) +
                           box.halfExtents.y * std::abs(glm::dot(n, box.axes[1])) +
                           box.halfExtents.z * std::abs(glm::dot(n, box.axes[2]));
    const float s0 = glm::dot(capsule.p0 - box.center, n);
    const float s1 = glm::dot(capsule.p1 - box.center, n);
    // Both ways out along n are tried. With box reach 1, segment ends at 0.2 and 0.8 and radius
    // 0.5, leaving along n takes 1 - (0.2 - 0.5) = 1.3, and leaving along -n takes 0.8 + 0.5 + 1 =
    // 2.3.
    consider(boxReach - (std::min(s0, s1) - capsule.radius), n);
    consider(std::max(s0, s1) + capsule.radius + boxReach, -n);
  }
  return true;
}

// Solves the quadratic with its leading coefficient taken as 1, so dir must be unit length. From 5
// away, straight at a radius of 1, b is -5, c is 24 and t is 4. An origin inside the sphere gives
// 0.
bool RaySphere(const Vector3& center, float radius, const Vector3& origin, const Vector3& dir, float& t) {
  const Vector3 m = origin - center;
  const float b = glm::dot(m, dir);
  const float c = glm::dot(m, m) - radius * radius;
  if (c > 0.0f && b > 0.0f) return false;
  const float disc = b * b - c;
  if (disc < 0.0f) return false;
  t = std::max(0.0f, -b - std::sqrt(disc));
  return true;
}

// Cuts the ray against the three pairs of faces and keeps the latest entry and the earliest exit;
// once entry passes exit the ray misses. The face entered last supplies the normal. With half size
// 1, an origin at -3 heading along +1 enters at 2 and the normal is -1.
bool RayBox(const WorldShape& box, const Vector3& origin, const Vector3& direction, float maxDistance, RayHit& hit) {
  const Vector3 o = box.ToLocal(origin);
  const Vector3 d = box.LocalDirection(direction);
  float tmin = -std::numeric_limits<float>::infinity();
  float tmax = std::numeric_limits<float>::infinity();
  Vector3 localNormal(0.0f);
  for (int i = 0; i < 3; ++i) {
    const float h = box.halfExtents[i];
    // Dividing by so small a component is avoided: such a ray never crosses these faces, so it
    // must already lie between them.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < -h || o[i] > h) return false;
      continue;
    }
    const float t1 = (-h - o[i]) / d[i];
    const float t2 = (h - o[i]) / d[i];
    const float enter = std::min(t1, t2);
    if (enter > tmin) {
      tmin = enter;
      localNormal = Vector3(0.0f);
      localNormal[i] = d[i] > 0.0f ? -1.0f : 1.0f;
    }
    tmax = std::min(tmax, std::max(t1, t2));
    if (tmin > tmax) return false;
  }
  // tmin < 0: the origin is inside (or the box lies behind).
  if (tmin < 0.0f || tmin > maxDistance) return false;
  hit.distance = tmin;
  hit.normal = box.WorldDirection(localNormal);
  return true;
}

bool RayCapsule(const WorldShape& capsule, const Vector3& origin, const Vector3& direction, float maxDistance,
                RayHit& hit) {
  const float r = capsule.radius;
  // The origin passed twice makes a zero-length segment, so this is its distance to the core. Rays
  // starting inside are dropped here, before RaySphere could report them at distance 0.
  const ClosestPoints inside = SegmentSegment(origin, origin, capsule.p0, capsule.p1);
  if (inside.distanceSquared < r * r) return false;

  float best = std::numeric_limits<float>::infinity();
  Vector3 bestNormal(0.0f);
  for (const Vector3& cap : {capsule.p0, capsule.p1}) {
    float t;
    if (RaySphere(cap, r, origin, direction, t) && t < best) {
      best = t;
      bestNormal = glm::normalize(origin + direction * t - cap);
    }
  }
  const Vector3 axis = capsule.p1 - capsule.p0;
  const float length = glm::length(axis);
  if (length > 1e-6f) {
    const Vector3 u = axis / length;
    const Vector3 m = origin - capsule.p0;
    // With the parts along the axis removed, the side of the capsule becomes a circle. If nothing
    // is left of the direction, the ray runs along the axis and only the end spheres can be hit.
    const Vector3 dPerp = direction - u * glm::dot(direction, u);
    const Vector3 mPerp = m - u * glm::dot(m, u);
    const float a = glm::dot(dPerp, dPerp);
    if (a > 1e-12f) {
      const float b = glm::dot(mPerp, dPerp);
      const float c = glm::dot(mPerp, mPerp) - r * r;
      const float disc = b * b - a * c;
      if (disc >= 0.0f) {
        const float t = (-b - std::sqrt(disc)) / a;
        const float s = glm::dot(m + direction * t, u);
        // The quadratic describes an endless cylinder, so s limits the hit to the stretch between
        // the end spheres.
        if (t >= 0.0f && s >= 0.0f && s <= length && t < best) {
          best = t;
          bestNormal = glm::normalize(mPerp + dPerp * t);
        }
      }
    }
  }
  if (best > maxDistance) return false;
  hit.distance = best;
  hit.normal = bestNormal;
  return true;
}

}  // namespace

// Finds the parameters s on the first segment and t on the second, both in 0 to 1, where the two
// are closest. Either segment may be a single point; those cases are split off first because the
// general one divides by both squared lengths.
ClosestPoints SegmentSegment(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1) {
  const Vector3 d1 = a1 - a0;
  const Vector3 d2 = b1 - b0;
  const Vector3 r = a0 - b0;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  constexpr float kTiny = 1e-12f;
  if (a <= kTiny && e <= kTiny) {
    // two points
  } else if (a <= kTiny) {
    t = math::Clamp01(f / e);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kTiny) {
      s = math::Clamp01(-c / a);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // Parallel segments have no unique answer, so s starts at 0 and the steps below settle t
      // and, if needed, s.
      s = denom > kParallel * a * e ? math::Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      // Clamping t moves the point on the second segment, so s is worked out again for that end.
      // For 0 to 2 against 5 to 3 on one line, t comes out 2.5 and becomes 1, then s is 1.5
      // clamped to 1, leaving a gap of 1.
      if (t < 0.0f) {
        t = 0.0f;
        s = math::Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = math::Clamp01((b - c) / a);
      }
    }
  }
  ClosestPoints out;
  out.onA = a0 + d1 * s;
  out.onB = b0 + d2 * t;
  const Vector3 gap = out.onA - out.onB;
  out.distanceSquared = glm::dot(gap, gap);
  return out;
}

ClosestPoints SegmentBox(const Vector3& a0, const Vector3& a1, const WorldShape& box) {
  // In the box's own frame the box is [-h, h]; distances are the same there. The squared
  // distance from a point of the segment to the box is piecewise quadratic in the segment's
  // parameter, with pieces split where the point crosses a face plane: minimise each piece.
  const Vector3 a = box.ToLocal(a0);
  const Vector3 d = box.ToLocal(a1) - a;
  const Vector3& h = box.halfExtents;
  float breaks[8];
  int count = 0;
  breaks[count++] = 0.0f;
  breaks[count++] = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) continue;
    for (float plane : {-h[i], h[i]}) {
      const float t = (plane - a[i]) / d[i];
      if (t > 0.0f && t < 1.0f) breaks[count++] = t;
    }
  }
  // The order matters: neighbouring breaks bound a piece, and std::clamp below needs t0 no greater
  // than t1. Equal breaks only make an empty piece.
  for (int k = 1; k < count; ++k) {  // at most eight: insertion sort
    for (int j = k; j > 0 && breaks[j] < breaks[j - 1]; --j) std::swap(breaks[j], breaks[j - 1]);
  }
  const auto distance2 = [&](float t) {
    const Vector3 p = a + d * t;
    const Vector3 gap = p - glm::clamp(p, -h, h);
    return glm::dot(gap, gap);
  };
  float bestT = 0.0f;
  float best = distance2(0.0f);
  for (int k = 0; k + 1 < count && best > 0.0f; ++k) {
    const float t0 = breaks[k];
    const float t1 = breaks[k + 1];
    // Within the piece each axis is either inside its slab or beyond one fixed face.
    const Vector3 mid = a + d * ((t0 + t1) * 0.5f);
    float quad = 0.0f;
    float lin = 0.0f;
    for (int i = 0; i < 3; ++i) {
      const float face = mid[i] > h[i] ? h[i] : (mid[i] < -h[i] ? -h[i] : mid[i]);
      if (face == mid[i]) continue;
      // Measured from the segment's start, not the piece's, because t runs over the whole segment.
      // Summed over the axes outside, the squared distance is quad * t * t + 2 * lin * t plus a
      // constant, lowest at -lin / quad.
      const float offset = a[i] - face;
      quad += d[i] * d[i];
      lin += offset * d[i];
    }
    const float t = quad > 0.0f ? std::clamp(-lin / quad, t0, t1) : t0;
    for (float candidate : {t, t1}) {
      const float f = distance2(candidate);
      if (f < best) {
        best = f;
        bestT = candidate;
      }
    }
  }
  const Vector3 p = a + d * bestT;
  ClosestPoints out;
  out.onA = box.ToWorld(p);
  out.onB = box.ToWorld(glm::clamp(p, -h, h));
  out.distanceSquared = best;
  return out;
}

// Touching counts as overlap here, whereas a capsule in Penetration must be strictly closer than
// its reach.
bool Overlap(const WorldShape& a, const WorldShape& b) {
  using Kind = WorldShape::Kind;
  if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxBox(a, b, nullptr, nullptr);
  if (a.kind == Kind::Capsule && b.kind == Kind::Capsule) {
    return SegmentSegment(a.p0, a.p1, b.p0, b.p1).distanceSquared <= Square(a.radius + b.radius);
  }
  const WorldShape& box = a.kind == Kind::Box ? a : b;
  const WorldShape& capsule = a.kind == Kind::Box ? b : a;
  return SegmentBox(capsule.p0, capsule.p1, box).distanceSquared <= Square(capsule.radius);
}

// The normal points from fixed towards moving, and moving it by depth along that normal is the way
// out.
bool Penetration(const WorldShape& moving, const WorldShape& fixed, Vector3& normal, float& depth) {
  using Kind = WorldShape::Kind;
  if (moving.kind == Kind::Box && fixed.kind == Kind::Box) {
    // The boxes are passed in reverse because BoxBox points its axis from the first to the second.
    return BoxBox(fixed, moving, &normal, &depth) && depth > 0.0f;
  }
  if (moving.kind == Kind::Capsule && fixed.kind == Kind::Capsule) {
    const ClosestPoints cp = SegmentSegment(moving.p0, moving.p1, fixed.p0, fixed.p1);
    const float reach = moving.radius + fixed.radius;
    if (cp.distanceSquared >= Square(reach)) return false;
    const float d = std::sqrt(cp.distanceSquared);
    normal = d > kSeparated ? (cp.onA - cp.onB) / d : AnyNormalAcross(fixed);
    depth = reach - d;
    return true;
  }
  if (moving.kind == Kind::Capsule) return CapsuleBoxPenetration(moving, fixed, normal, depth);
  if (!CapsuleBoxPenetration(fixed, moving, normal, depth)) return false;
  // The helper points from box to capsule, but here the box is the one that moves.
  normal = -normal;
  return true;
}

bool Raycast(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance, RayHit& hit) {
  if (shape.kind == WorldShape::Kind::Box) return RayBox(shape, origin, direction, maxDistance, hit);
  return RayCapsule(shape, origin, direction, maxDistance, hit);
}

}  // namespace platform::intersection
