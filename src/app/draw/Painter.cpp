/*
 * Fallbacks for painters with no quicker way of their own, built from single-rect fills and an
 * offset wrapper.
 */
#include "app/draw/Painter.h"

#include <algorithm>

#include "app/draw/OffsetPainter.h"

namespace app {

void Painter::FillRects(const std::vector<RectF>& rects, Color color) {
  for (const RectF& rect : rects) FillRect(rect, color);
}

void Painter::DrawRect(const RectF& rect, Color color, float thickness) {
  // At least one pixel, but capped at half of either side: a 10 by 4 rect asked for 3 gets 2.
  const float t = std::min({std::max(thickness, 1.0f), rect.w / 2.0f, rect.h / 2.0f});
  FillRect({rect.x, rect.y, rect.w, t}, color);
  FillRect({rect.x, rect.y + rect.h - t, rect.w, t}, color);
  // The sides fill only the gap between top and bottom, so see-through corners blend once.
  FillRect({rect.x, rect.y + t, t, rect.h - 2 * t}, color);
  FillRect({rect.x + rect.w - t, rect.y + t, t, rect.h - 2 * t}, color);
}

void Painter::DrawCachedLayer(const LayerKey&, const RectF&, PointF offset, Color,
                              const std::function<void(Painter&)>& paint) {
  OffsetPainter moved(*this, offset);
  paint(moved);
}

}  // namespace app
