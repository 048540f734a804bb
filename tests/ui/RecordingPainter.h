/*
 * Takes the place of a real painter in tests: drawing and clipping requests are appended in order
 * to a public list, and text is measured by a formula, so neither fonts nor a window are needed. A
 * test passes it to UiRenderer::Draw and then searches the list directly or through the two text
 * lookups. Clearing the painter empties the list.
 */
#pragma once
#include <string>
#include <vector>

#include "app/draw/Painter.h"

namespace game::testing {

// Keeps every draw call; text is measured as if each byte were half the pixel size wide.
class RecordingPainter : public app::Painter {
 public:
  // Fields that a kind does not use keep their defaults. Line widths are dropped, and so are the
  // end points of a line, so a "line" tells only its colour.
  struct Call {
    std::string kind;  // "fill", "rect", "circle", "line", "polygon", "text", "clip", "noclip"
    app::RectF rect;
    app::Color color;
    std::string text;
    app::PointF at;
    float size = 0.0f;
    app::TextAlign align;
    app::FontWeight weight = app::FontWeight::Regular;
    std::vector<app::PointF> points;  // a polygon's
  };

  RecordingPainter(int w = 1280, int h = 720) : w_(w), h_(h) {}
  int width() const override { return w_; }
  int height() const override { return h_; }
  void Clear(app::Color) override { calls.clear(); }
  void FillRect(const app::RectF& r, app::Color c) override { calls.push_back({"fill", r, c}); }
  void DrawRect(const app::RectF& r, app::Color c, float) override { calls.push_back({"rect", r, c}); }
  void FillCircle(app::PointF p, float radius, app::Color c) override {
    // Stored as the bounding square: centre (10, 10) with radius 4 becomes x 6, y 6, width 8,
    // height 8.
    calls.push_back({"circle", {p.x - radius, p.y - radius, 2 * radius, 2 * radius}, c});
  }
  void DrawLine(app::PointF, app::PointF, app::Color c, float) override { calls.push_back({"line", {}, c}); }
  void FillPolygon(const std::vector<app::PointF>& points, app::Color c) override {
    Call call{"polygon", {}, c};
    call.points = points;
    calls.push_back(call);
  }
  void DrawText(const std::string& text, app::PointF at, float px, app::Color c, app::TextAlign align,
                app::FontWeight weight) override {
    Call call{"text", {}, c, text, at, px, align, weight};
    calls.push_back(call);
  }
  app::TextSize MeasureText(const std::string& text, float px, app::FontWeight) override {
    // "Play" at 20 px measures 0.5 × 20 × 4 = 40 wide and 25 high. Bytes are counted, so an
    // accented letter in UTF-8 counts twice.
    return {0.5f * px * static_cast<float>(text.size()), 1.25f * px};
  }
  void SetClip(const app::RectF& r) override { calls.push_back({"clip", r}); }
  void ClearClip() override { calls.push_back({"noclip"}); }

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& c : calls) {
      if (c.kind == "text") out.push_back(c.text);
    }
    return out;
  }
  // Returns the first exact match, or null. The pointer leads into calls, so another recorded call
  // or a Clear may invalidate it.
  const Call* FindText(const std::string& text) const {
    for (const auto& c : calls) {
      if (c.kind == "text" && c.text == text) return &c;
    }
    return nullptr;
  }

  std::vector<Call> calls;

 private:
  int w_;
  int h_;
};

}  // namespace game::testing
