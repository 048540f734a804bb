#pragma once
#include "platform/Math.h"
#include "platform/ui/UiRect.h"

namespace platform {

// Where a UI element sits: its rect in layout units (the canvas's reference pixels) and the
// mapping of layout units to screen pixels (canvas scale times every ancestor's local scale).
struct UiLayout {
  UiRect local;
  Vector2 scale{1.0f};
  Vector2 offset{0.0f};

  Vector2 ToScreen(const Vector2& p) const { return offset + scale * p; }
  UiRect screen() const {
    const Vector2 a = ToScreen({local.x, local.y});
    return {a.x, a.y, local.width * scale.x, local.height * scale.y};
  }
  // Scales the mapping about a point given in layout units (a node's local scale about its pivot).
  UiLayout ScaledAbout(const Vector2& point, const Vector2& s) const {
    UiLayout out = *this;
    out.offset = offset + scale * point * (Vector2(1.0f) - s);
    out.scale = scale * s;
    return out;
  }
};

}  // namespace platform
