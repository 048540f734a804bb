/*
 * Adds one fixed offset to the positions it is given and passes each call on, leaving sizes,
 * colours and text measurement as they are. Points and rects go through the two Moved overloads,
 * and lists are first copied into scratch members. Since it is itself a Painter, one can wrap
 * another, and their offsets then add up.
 */
#pragma once
#include "app/draw/Painter.h"

namespace app {

// Paints through another painter with everything moved by a fixed offset: a layer drawn in its
// own coordinates lands where the screen wants it.
class OffsetPainter : public Painter {
 public:
  OffsetPainter(Painter& target, PointF offset) : target_(target), offset_(offset) {}

  int width() const override { return target_.width(); }
  int height() const override { return target_.height(); }

  void Clear(Color color) override { target_.Clear(color); }
  void FillRect(const RectF& rect, Color color) override { target_.FillRect(Moved(rect), color); }
  void FillRects(const std::vector<RectF>& rects, Color color) override;
  void DrawRect(const RectF& rect, Color color, float thickness = 1.0f) override {
    target_.DrawRect(Moved(rect), color, thickness);
  }
  void FillCircle(PointF centre, float radius, Color color) override {
    target_.FillCircle(Moved(centre), radius, color);
  }
  void DrawLine(PointF from, PointF to, Color color, float thickness = 1.0f) override {
    target_.DrawLine(Moved(from), Moved(to), color, thickness);
  }
  void FillPolygon(const std::vector<PointF>& points, Color color) override;
  void DrawText(const std::string& text, PointF position, float pixelSize, Color color, TextAlign align = {},
                FontWeight weight = FontWeight::Regular) override {
    target_.DrawText(text, Moved(position), pixelSize, color, align, weight);
  }
  TextSize MeasureText(const std::string& text, float pixelSize, FontWeight weight = FontWeight::Regular) override {
    return target_.MeasureText(text, pixelSize, weight);
  }
  void SetClip(const RectF& rect) override { target_.SetClip(Moved(rect)); }
  void ClearClip() override { target_.ClearClip(); }
  // Only the landing offset moves. `extent` and whatever `paint` draws stay in the layer's own
  // coordinates, so the key still describes the same picture and a target that keeps pictures can
  // reuse it.
  void DrawCachedLayer(const LayerKey& key, const RectF& extent, PointF offset, Color clearColor,
                       const std::function<void(Painter&)>& paint) override {
    target_.DrawCachedLayer(key, extent, Moved(offset), clearColor, paint);
  }

 private:
  PointF Moved(PointF p) const { return {p.x + offset_.x, p.y + offset_.y}; }
  RectF Moved(const RectF& r) const { return {r.x + offset_.x, r.y + offset_.y, r.w, r.h}; }

  // Held by reference, so the target must outlive this painter.
  Painter& target_;
  PointF offset_;
  // Scratch lists, kept as members so that repeated fills can reuse their memory.
  std::vector<PointF> moved_;
  std::vector<RectF> movedRects_;
};

}  // namespace app
