#include "app/web/CanvasPainter.h"

#include <emscripten.h>

#include <algorithm>

namespace app {
namespace {

// Layout measures the same labels every frame; the set of them is small but not bounded.
constexpr std::size_t kMaxKeptSizes = 4096;

}  // namespace

extern "C" {
// In library_rumblerow.js.
void rr_canvas_draw(const float* commands, int count, const char* text);
void rr_canvas_measure(const char* text, int length, float pixelSize, int bold, float* size);
}

void CanvasPainter::Begin(Op op, Color color) {
  buffer_.push_back(static_cast<float>(op));
  buffer_.push_back(color.r);
  buffer_.push_back(color.g);
  buffer_.push_back(color.b);
  buffer_.push_back(color.a);
  ++commands_;
}

void CanvasPainter::Clear(Color color) {
  Begin(Op::Clear, color);
}

void CanvasPainter::FillRect(const RectF& rect, Color color) {
  if (color.a == 0 || rect.w <= 0.0f || rect.h <= 0.0f) return;
  Begin(Op::FillRect, color);
  buffer_.insert(buffer_.end(), {rect.x, rect.y, rect.w, rect.h});
}

void CanvasPainter::DrawRect(const RectF& rect, Color color, float thickness) {
  // Inside the rectangle, as the desktop draws it.
  const float t = std::min({std::max(thickness, 1.0f), rect.w / 2.0f, rect.h / 2.0f});
  FillRect({rect.x, rect.y, rect.w, t}, color);
  FillRect({rect.x, rect.y + rect.h - t, rect.w, t}, color);
  FillRect({rect.x, rect.y + t, t, rect.h - 2 * t}, color);
  FillRect({rect.x + rect.w - t, rect.y + t, t, rect.h - 2 * t}, color);
}

void CanvasPainter::FillCircle(PointF centre, float radius, Color color) {
  if (radius <= 0.0f || color.a == 0) return;
  Begin(Op::FillCircle, color);
  buffer_.insert(buffer_.end(), {centre.x, centre.y, radius});
}

void CanvasPainter::DrawLine(PointF from, PointF to, Color color, float thickness) {
  if (color.a == 0) return;
  Begin(Op::Line, color);
  buffer_.insert(buffer_.end(), {from.x, from.y, to.x, to.y, std::max(thickness, 1.0f)});
}

void CanvasPainter::FillPolygon(const std::vector<PointF>& points, Color color) {
  if (points.size() < 3 || color.a == 0) return;
  Begin(Op::Polygon, color);
  buffer_.push_back(static_cast<float>(points.size()));
  for (const PointF& p : points) buffer_.insert(buffer_.end(), {p.x, p.y});
}

void CanvasPainter::DrawText(const std::string& text, PointF position, float pixelSize, Color color, TextAlign align,
                             FontWeight weight) {
  if (text.empty() || color.a == 0 || pixelSize <= 0.0f) return;
  const TextSize total = MeasureText(text, pixelSize, weight);
  float y = position.y;
  if (align.vertical == VAlign::Middle) y -= total.height / 2.0f;
  if (align.vertical == VAlign::Bottom) y -= total.height;
  const float lineHeight = MeasureLine("", pixelSize, weight).height;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    if (!line.empty()) {
      const float w = MeasureLine(line, pixelSize, weight).width;
      float x = position.x;
      if (align.horizontal == HAlign::Center) x -= w / 2.0f;
      if (align.horizontal == HAlign::Right) x -= w;
      Begin(Op::Text, color);
      buffer_.insert(buffer_.end(), {static_cast<float>(text_.size()), static_cast<float>(line.size()), x, y,
                                     pixelSize, weight == FontWeight::Bold ? 1.0f : 0.0f});
      text_ += line;
    }
    y += lineHeight;
    start = end + 1;
  }
}

TextSize CanvasPainter::MeasureLine(const std::string& line, float pixelSize, FontWeight weight) {
  std::string key = std::to_string(pixelSize) + (weight == FontWeight::Bold ? "b|" : "r|") + line;
  if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
  float size[2] = {0.0f, 0.0f};
  rr_canvas_measure(line.data(), static_cast<int>(line.size()), pixelSize, weight == FontWeight::Bold, size);
  if (sizes_.size() >= kMaxKeptSizes) sizes_.clear();
  const TextSize measured{size[0], size[1]};
  sizes_.emplace(std::move(key), measured);
  return measured;
}

TextSize CanvasPainter::MeasureText(const std::string& text, float pixelSize, FontWeight weight) {
  TextSize total{0.0f, 0.0f};
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const TextSize line = MeasureLine(text.substr(start, end - start), pixelSize, weight);
    total.width = std::max(total.width, line.width);
    total.height += line.height;
    start = end + 1;
  }
  return total;
}

void CanvasPainter::SetClip(const RectF& rect) {
  Begin(Op::Clip, {});
  buffer_.insert(buffer_.end(), {rect.x, rect.y, std::max(0.0f, rect.w), std::max(0.0f, rect.h)});
}

void CanvasPainter::ClearClip() { Begin(Op::ClearClip, {}); }

void CanvasPainter::Flush() {
  rr_canvas_draw(buffer_.data(), static_cast<int>(commands_), text_.data());
  buffer_.clear();
  text_.clear();
  commands_ = 0;
}

}  // namespace app
