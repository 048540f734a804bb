#pragma once
#include "platform/Math.h"

namespace platform {

// A rectangle in screen pixels; (x, y) is the top-left corner and y grows downward.
struct UiRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(const Vector2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const UiRect&) const = default;
};

}  // namespace platform
