/*
 * Shifts each point or rect into a member list, which clear() empties before every use, and hands
 * the whole list on so the target still gets one batched call.
 */
#include "app/draw/OffsetPainter.h"

namespace app {

void OffsetPainter::FillPolygon(const std::vector<PointF>& points, Color color) {
  moved_.clear();
  for (const PointF& p : points) moved_.push_back(Moved(p));
  target_.FillPolygon(moved_, color);
}

void OffsetPainter::FillRects(const std::vector<RectF>& rects, Color color) {
  movedRects_.clear();
  for (const RectF& r : rects) movedRects_.push_back(Moved(r));
  target_.FillRects(movedRects_, color);
}

}  // namespace app
