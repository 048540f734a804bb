/*
 * Plain fallbacks for painters that neither batch rects nor keep layers as textures.
 */
#include "app/desktop/Painter.h"

#include "app/desktop/OffsetPainter.h"

namespace app {

void Painter::FillRects(const std::vector<RectF>& rects, Color color) {
  for (const RectF& rect : rects) FillRect(rect, color);
}

void Painter::DrawCachedLayer(const LayerKey&, const RectF&, PointF offset, Color,
                              const std::function<void(Painter&)>& paint) {
  // Nothing is kept: paint runs on every call, so key goes unused.
  OffsetPainter moved(*this, offset);
  paint(moved);
}

}  // namespace app
