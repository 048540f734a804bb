#pragma once
#include "app/draw/Painter.h"
#include "platform/Math.h"

namespace app {

// The 2.5D projection of the stage onto the screen: x runs along the screen, height y goes up and
// depth z lifts things up the screen (further away = higher), a little smaller with distance.
struct WorldView {
  static constexpr float kDepthRise = 0.5f;      // screen units of rise per unit of depth
  static constexpr float kDepthShrink = 0.035f;  // scale lost per unit of depth

  float centreX = 0.0f;  // world x at the screen centre
  float centreY = 1.6f;  // world height at the screen centre (at the reference depth)
  float referenceZ = 0.0f;
  float pixelsPerUnit = 100.0f;
  int width = 1280;
  int height = 720;

  float ScaleAt(float z) const {
    const float s = 1.0f - (z - referenceZ) * kDepthShrink;
    return s < 0.5f ? 0.5f : (s > 1.5f ? 1.5f : s);
  }
  // Screen pixels of one world unit at depth z.
  float PixelsAt(float z) const { return pixelsPerUnit * ScaleAt(z); }
  PointF Project(const platform::Vector3& p) const {
    return {static_cast<float>(width) * 0.5f + (p.x - centreX) * pixelsPerUnit,
            static_cast<float>(height) * 0.5f - (p.y - centreY) * pixelsPerUnit -
                (p.z - referenceZ) * pixelsPerUnit * kDepthRise};
  }
  // World x at the left and right screen edges.
  float LeftX() const { return centreX - static_cast<float>(width) * 0.5f / pixelsPerUnit; }
  float RightX() const { return centreX + static_cast<float>(width) * 0.5f / pixelsPerUnit; }
};

}  // namespace app
