#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "app/desktop/Painter.h"

namespace app {

// Painter over the page's Canvas 2D context. Draw calls are gathered into one command list per
// frame and handed to the page in a single call at Flush (a call into the browser costs far more
// than the drawing it asks for). Text is drawn by the browser's font engine in the bundled DejaVu
// Sans; its sizes are asked of the browser once and kept.
class CanvasPainter : public Painter {
 public:
  CanvasPainter(int width, int height) : width_(width), height_(height) {}

  int width() const override { return width_; }
  int height() const override { return height_; }

  void Clear(Color color) override;
  void FillRect(const RectF& rect, Color color) override;
  void DrawRect(const RectF& rect, Color color, float thickness = 1.0f) override;
  void FillCircle(PointF centre, float radius, Color color) override;
  void DrawLine(PointF from, PointF to, Color color, float thickness = 1.0f) override;
  void FillPolygon(const std::vector<PointF>& points, Color color) override;
  void DrawText(const std::string& text, PointF position, float pixelSize, Color color, TextAlign align = {},
                FontWeight weight = FontWeight::Regular) override;
  TextSize MeasureText(const std::string& text, float pixelSize, FontWeight weight = FontWeight::Regular) override;
  void SetClip(const RectF& rect) override;
  void ClearClip() override;

  // Draws the frame's commands on the canvas and starts a new list.
  void Flush();
  std::size_t commandCount() const { return commands_; }

  // The command list's operations; the page's replay reads the same numbers.
  enum class Op { Clear = 1, FillRect, FillCircle, Line, Polygon, Text, Clip, ClearClip };

 private:
  void Begin(Op op, Color color);
  TextSize MeasureLine(const std::string& line, float pixelSize, FontWeight weight);

  int width_;
  int height_;
  std::vector<float> buffer_;
  std::string text_;  // the frame's strings, back to back
  std::size_t commands_ = 0;
  std::unordered_map<std::string, TextSize> sizes_;
};

}  // namespace app
