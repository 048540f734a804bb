/*
 * Turns drawing calls into floats in buffer_ and strings in text_, and sends both to the page in
 * one call from EndFrame(). Large groups of rects and cached layers go through KeepOrPaint(),
 * which records a picture once and afterwards only a command that places it. layers_ remembers
 * those pictures across frames until DropUnusedLayers() lets them go. Text sizes are the exception
 * to the batching: MeasureLine() asks the browser at once and keeps the answer in sizes_.
 */
#include "app/web/CanvasPainter.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/draw/OffsetPainter.h"

namespace app {
namespace {

// Layout measures the same labels every frame; the set of them is small but not bounded.
constexpr std::size_t kMaxKeptSizes = 4096;
// Kept pictures unused this many frames are let go; past the count, all unused this frame.
constexpr long kLayerKeepFrames = 120;
constexpr std::size_t kMaxLayers = 400;
// Rect corners in a key, to 1/16 pixel: a block moved by the camera keeps its key.
constexpr float kKeyGrid = 16.0f;
// Marks the kind of picture in a key, so rects and layers never share one.
constexpr float kRectsPicture = -1.0f;
constexpr float kLayerPicture = -2.0f;

}  // namespace

extern "C" {
// In library_rumblerow.js.
void rr_canvas_draw(const float* commands, int count, const char* text);
void rr_canvas_measure(const char* text, int length, float pixelSize, int bold, float* size);
}

// Every command starts with these five floats, and the caller adds its own values after them, so a
// FillRect takes nine. Commands without a colour pass {} to keep the same head. Resetting
// openPolygons_ makes any new command end the run of polygons, which preserves the drawing order.
void CanvasPainter::Begin(Op op, Color color) {
  openPolygons_ = kNone;
  buffer_.push_back(static_cast<float>(op));
  buffer_.push_back(color.r);
  buffer_.push_back(color.g);
  buffer_.push_back(color.b);
  buffer_.push_back(color.a);
  ++commands_;
}

void CanvasPainter::Clear(Color color) { Begin(Op::Clear, color); }

void CanvasPainter::FillRect(const RectF& rect, Color color) {
  if (color.a == 0 || rect.w <= 0.0f || rect.h <= 0.0f) return;
  Begin(Op::FillRect, color);
  buffer_.insert(buffer_.end(), {rect.x, rect.y, rect.w, rect.h});
}

void CanvasPainter::FillRects(const std::vector<RectF>& rects, Color color) {
  // While a picture is being painted, groups go to the base class: keeping another one inside it
  // would clear scratchRects_ while that list is being drawn.
  if (rects.size() < kMinKeptRects || color.a == 0 || paintingLayer_) {
    Painter::FillRects(rects, color);
    return;
  }
  float left = rects.front().x;
  float top = rects.front().y;
  float right = left;
  float bottom = top;
  for (const RectF& r : rects) {
    left = std::min(left, r.x);
    top = std::min(top, r.y);
    right = std::max(right, r.x + r.w);
    bottom = std::max(bottom, r.y + r.h);
  }
  // One sum tests all four bounds, because an infinity or NaN in any of them makes the sum
  // non-finite.
  if (!std::isfinite(left + top + right + bottom)) return;
  auto grid = [](float v) { return std::round(v * kKeyGrid); };
  scratchKey_.assign({kRectsPicture, static_cast<float>(color.r), static_cast<float>(color.g),
                      static_cast<float>(color.b), static_cast<float>(color.a)});
  // Corners are measured from the group's own corner, so a group that moves as a whole finds its
  // picture again. On the 1/16 grid 10.02 and 10.03 both become 160, while 10.05 becomes 161 and
  // needs a new picture.
  for (const RectF& r : rects)
    scratchKey_.insert(scratchKey_.end(), {grid(r.x - left), grid(r.y - top), grid(r.w), grid(r.h)});
  KeepOrPaint(scratchKey_, {0.0f, 0.0f, right - left, bottom - top}, {left, top}, [&](Painter& p) {
    scratchRects_.clear();
    for (const RectF& r : rects) scratchRects_.push_back({r.x - left, r.y - top, r.w, r.h});
    p.FillRects(scratchRects_, color);
  });
}

void CanvasPainter::DrawCachedLayer(const LayerKey& key, const RectF& extent, PointF offset, Color clearColor,
                                    const std::function<void(Painter&)>& paint) {
  if (paintingLayer_) {
    Painter::DrawCachedLayer(key, extent, offset, clearColor, paint);
    return;
  }
  scratchKey_.assign({kLayerPicture, extent.x, extent.y, extent.w, extent.h});
  scratchKey_.insert(scratchKey_.end(), key.begin(), key.end());
  // `offset` is not part of the key, so a layer that only moves is not painted again. The
  // OffsetPainter shifts the layer's own coordinates so that the corner of `extent` falls on (0,
  // 0).
  KeepOrPaint(scratchKey_, {0.0f, 0.0f, extent.w, extent.h}, {offset.x + extent.x, offset.y + extent.y},
              [&](Painter& p) {
                OffsetPainter inside(p, {-extent.x, -extent.y});
                paint(inside);
              });
}

// Equal floats hash alike, 0.0 and -0.0 included, so keys that compare equal land in the same
// bucket.
std::size_t CanvasPainter::KeyHash::operator()(const LayerKey& key) const {
  std::size_t h = key.size();
  for (float v : key) h = h * 1000003u ^ std::hash<float>{}(v);
  return h;
}

void CanvasPainter::KeepOrPaint(LayerKey& key, const RectF& extent, PointF at,
                                const std::function<void(Painter&)>& paint) {
  auto it = layers_.find(key);
  if (it == layers_.end()) {
    // The first drawing keeps its sub-pixel phase; later frames move it by whole pixels.
    const PointF phase{at.x - std::floor(at.x), at.y - std::floor(at.y)};
    // For at.x 10.3 and a width of 20 the phase is 0.3 and the picture is ceil(20.3) + 1 = 22
    // wide, with room for the shifted edge. It is put at 10; when at.x becomes 10.9, round(10.6)
    // puts it at 11.
    const Layer layer{nextLayer_++, phase, frame_};
    Begin(Op::LayerBegin, {});
    buffer_.insert(buffer_.end(), {static_cast<float>(layer.id), std::ceil(extent.w + phase.x) + 1.0f,
                                   std::ceil(extent.h + phase.y) + 1.0f});
    paintingLayer_ = true;
    OffsetPainter inside(*this, phase);
    paint(inside);
    paintingLayer_ = false;
    Begin(Op::LayerEnd, {});
    // The key is moved away only after painting, and it is usually scratchKey_, so callers must
    // refill it before each use, as both do with assign().
    it = layers_.emplace(std::move(key), layer).first;
  }
  Layer& layer = it->second;
  layer.lastUsed = frame_;
  Begin(Op::LayerPut, {});
  buffer_.insert(buffer_.end(),
                 {static_cast<float>(layer.id), std::round(at.x - layer.phase.x), std::round(at.y - layer.phase.y)});
}

void CanvasPainter::DropUnusedLayers() {
  const bool over = layers_.size() > kMaxLayers;
  for (auto it = layers_.begin(); it != layers_.end();) {
    // An idle count of 0 means the picture was used in the frame now ending, and such a picture is
    // never dropped. One last used in frame 10 goes at the end of frame 131, or at the end of
    // frame 11 when there are more than kMaxLayers.
    const long idle = frame_ - it->second.lastUsed;
    if (idle > kLayerKeepFrames || (over && idle > 0)) {
      Begin(Op::LayerDrop, {});
      buffer_.push_back(static_cast<float>(it->second.id));
      it = layers_.erase(it);
    } else {
      ++it;
    }
  }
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
  const bool joins = openPolygons_ != kNone && openPolygonsColor_ == color &&
                     (color.a == 255 || (points[0].x == lastPolygonSecond_.x && points[0].y == lastPolygonSecond_.y));
  if (joins) {
    // The count already in the list is raised in place, so two opaque triangles of one colour make
    // one command: five floats of head, the count 2, then 3 and six coordinates for each.
    buffer_[openPolygons_] += 1.0f;
  } else {
    Begin(Op::Polygon, color);
    // This has to follow Begin(), which resets openPolygons_; it marks the place where the count
    // is pushed next.
    openPolygons_ = buffer_.size();
    openPolygonsColor_ = color;
    buffer_.push_back(1.0f);
  }
  lastPolygonSecond_ = points[1];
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
      // The line is named by its byte offset and length in text_, so the offset must be taken
      // before the line is appended.
      buffer_.insert(buffer_.end(), {static_cast<float>(text_.size()), static_cast<float>(line.size()), x, y, pixelSize,
                                     weight == FontWeight::Bold ? 1.0f : 0.0f});
      text_ += line;
    }
    y += lineHeight;
    start = end + 1;
  }
}

TextSize CanvasPainter::MeasureLine(const std::string& line, float pixelSize, FontWeight weight) {
  // Size and weight are part of the key: "Go" in bold at 16 is kept as "16.000000b|Go".
  std::string key = std::to_string(pixelSize) + (weight == FontWeight::Bold ? "b|" : "r|") + line;
  if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
  float size[2] = {0.0f, 0.0f};
  rr_canvas_measure(line.data(), static_cast<int>(line.size()), pixelSize, weight == FontWeight::Bold, size);
  // The whole table is emptied when full, and labels still in use are measured again when next
  // needed.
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

void CanvasPainter::EndFrame() {
  // Dropping comes before the draw call so that its commands go out with this frame, after every
  // use of the pictures, and before ++frame_ so that idle counts are right.
  DropUnusedLayers();
  ++frame_;
  rr_canvas_draw(buffer_.data(), static_cast<int>(commands_), text_.data());
  buffer_.clear();
  text_.clear();
  commands_ = 0;
}

}  // namespace app
