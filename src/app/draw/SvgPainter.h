#pragma once
#include <sstream>
#include <string>

#include "app/draw/Painter.h"

namespace app {

// Paints into an SVG document instead of pixels: the scalable icon comes from the same drawing
// code as the PNGs. Text is written as text in DejaVu Sans, measured by its average advance, as
// no font is opened here.
class SvgPainter : public Painter {
 public:
  SvgPainter(int width, int height) : width_(width), height_(height) {}

  int width() const override { return width_; }
  int height() const override { return height_; }

  void Clear(Color color) override;
  void FillRect(const RectF& rect, Color color) override;
  void FillCircle(PointF centre, float radius, Color color) override;
  void DrawLine(PointF from, PointF to, Color color, float thickness = 1.0f) override;
  void FillPolygon(const std::vector<PointF>& points, Color color) override;
  void DrawText(const std::string& text, PointF position, float pixelSize, Color color, TextAlign align = {},
                FontWeight weight = FontWeight::Regular) override;
  TextSize MeasureText(const std::string& text, float pixelSize, FontWeight weight = FontWeight::Regular) override;
  void SetClip(const RectF& rect) override;
  void ClearClip() override;

  // The whole document so far.
  std::string Document() const;

 private:
  // ` fill="#rrggbb"` and, when see-through, its opacity.
  static std::string Fill(Color color);

  int width_;
  int height_;
  std::ostringstream body_;
  int clips_ = 0;
  bool clipped_ = false;
};

}  // namespace app
