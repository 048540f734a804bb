#pragma once

namespace game {

// What the y of a direction does. A stick pushed to its top or bottom jumps or crouches past the
// fighter's thresholds and walks in depth below them; keys have no in-between (a diagonal of two
// keys is the only way to walk in depth), so by default their y only walks in depth and Jump and
// Crouch have keys of their own.
enum class VerticalSteer {
  JumpAndCrouch,
  DepthOnly,
};

}  // namespace game
