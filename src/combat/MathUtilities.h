#pragma once

namespace game {

// Easing between two values; both clamp the eased fraction below at 0.
class MathUtilities {
 public:
  // Eases out: fast at the start, slow at the end (fraction sin(value * pi / 2)).
  static float Sinerp(float start, float end, float value);
  // Eases in: slow at the start, fast at the end (fraction 1 - cos(value * pi / 2)).
  static float Coserp(float start, float end, float value);
};

}  // namespace game
