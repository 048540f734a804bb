/*
 * Stands in for a real painter and turns each drawing call into an entry in a public list, so
 * tests can check what was drawn, where and in which order without any pixels. Clip changes leave
 * no entry, and text is measured by a simple formula instead of a font.
 */
#pragma once
#include <string>
#include <vector>

#include "app/draw/Painter.h"

namespace testing_support {

// A painter that only remembers what it was asked to draw, in order.
class RecordingPainter : public app::Painter {
 public:
  enum class Op { Clear, FillRect, DrawRect, FillCircle, DrawLine, FillPolygon, DrawText };
  struct Call {
    Op op;
    app::Color color;
    std::vector<app::PointF> points;  // rect corners, circle centre, line ends or polygon points
    float size = 0.0f;                // radius, thickness or text size
    std::string text;
  };

  int width() const override { return 1280; }
  int height() const override { return 720; }
  // Adds an entry like the other calls; it does not empty the list.
  void Clear(app::Color c) override { calls.push_back({Op::Clear, c, {}}); }
  void FillRect(const app::RectF& r, app::Color c) override {
    // Stores opposite corners, not the size: {1, 2, 3, 4} becomes (1, 2) and (4, 6).
    calls.push_back({Op::FillRect, c, {{r.x, r.y}, {r.x + r.w, r.y + r.h}}});
  }
  void DrawRect(const app::RectF& r, app::Color c, float t) override {
    calls.push_back({Op::DrawRect, c, {{r.x, r.y}, {r.x + r.w, r.y + r.h}}, t});
  }
  void FillCircle(app::PointF centre, float radius, app::Color c) override {
    calls.push_back({Op::FillCircle, c, {centre}, radius});
  }
  void DrawLine(app::PointF a, app::PointF b, app::Color c, float t) override {
    calls.push_back({Op::DrawLine, c, {a, b}, t});
  }
  void FillPolygon(const std::vector<app::PointF>& pts, app::Color c) override {
    calls.push_back({Op::FillPolygon, c, pts});
  }
  // Alignment and weight are dropped; the point kept is the anchor as passed.
  void DrawText(const std::string& text, app::PointF at, float size, app::Color c, app::TextAlign,
                app::FontWeight) override {
    calls.push_back({Op::DrawText, c, {at}, size, text});
  }
  app::TextSize MeasureText(const std::string& text, float size, app::FontWeight) override {
    // Counts bytes, not characters: "Golpe" at size 20 is 50 wide, and a two-byte UTF-8 letter
    // counts twice. Line breaks add no height.
    return {0.5f * size * static_cast<float>(text.size()), size};
  }
  void SetClip(const app::RectF&) override {}
  void ClearClip() override {}

  // Index of the first call drawn in `color`, or -1.
  int FirstWith(app::Color color) const {
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].color == color) return static_cast<int>(i);
    }
    return -1;
  }
  int CountWith(app::Color color) const {
    int n = 0;
    for (const auto& c : calls) n += c.color == color ? 1 : 0;
    return n;
  }

  std::vector<Call> calls;
};

}  // namespace testing_support
