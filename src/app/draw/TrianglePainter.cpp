#include "app/draw/TrianglePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace app {
namespace {

constexpr float kPi = 3.14159265f;
// A circle's edge stays this close to round.
constexpr float kCircleError = 0.25f;
constexpr int kMinCircleSides = 12;
constexpr int kMaxCircleSides = 96;
// Glyphs are drawn at whole sizes in this range and scaled from there.
constexpr int kMinGlyphSize = 1;
constexpr int kMaxGlyphSize = 256;
// Up to here every whole size is drawn as it is; above, sizes go in steps of 2, then 4, then 8
// (scaled at most 3 %): big text takes fewer places in the atlas.
constexpr int kExactGlyphSizes = 32;
// A glyph not drawn at a size yet is drawn from one within a sixth of it while the text keeps the
// size for a frame or two (it may be growing in); after it was wanted two frames running it is
// drawn at its own size, this many a frame (a glyph at a new size costs a phone's browser about
// a millisecond). Numbers change where they stand: once a digit is drawn at a size, the other
// digits are drawn there too, one in a frame that draws no other glyph.
constexpr int kNearSizeDivisor = 6;
constexpr int kWantedGlyphsPerFrame = 1;
constexpr char32_t kReplacement = 0xFFFD;
// Vertices a submission holds: what 16-bit indices reach.
constexpr std::size_t kMaxVertices = 65535;

// UTF-8 to code points; a byte that does not start or continue a sequence becomes U+FFFD.
void Decode(const std::string& text, std::u32string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = valid && (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    out.push_back(valid ? c : kReplacement);
    i += valid ? static_cast<std::size_t>(extra) + 1 : 1;
  }
}

// The corners of a circle of radius 1 with `sides` sides, from angle 0; worked out once a count.
const std::vector<PointF>& UnitCircle(int sides) {
  static std::array<std::vector<PointF>, kMaxCircleSides + 1> circles;
  std::vector<PointF>& circle = circles[static_cast<std::size_t>(sides)];
  if (circle.empty()) {
    const float step = 2.0f * kPi / static_cast<float>(sides);
    for (int i = 0; i < sides; ++i)
      circle.push_back({std::cos(step * static_cast<float>(i)), std::sin(step * static_cast<float>(i))});
  }
  return circle;
}

int GlyphSize(float pixelSize) {
  const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), kMinGlyphSize, kMaxGlyphSize);
  int step = 1;
  for (int from = kExactGlyphSizes; size >= from; from *= 2) step *= 2;
  return std::min(kMaxGlyphSize, (size + step / 2) / step * step);
}

std::uint16_t Texel(int texel, int size) {
  return static_cast<std::uint16_t>(std::lround(static_cast<double>(texel) / size * 65535.0));
}

}  // namespace

TrianglePainter::TrianglePainter(int width, int height, std::unique_ptr<GlyphSource> glyphs, int atlasWidth,
                                 int atlasHeight)
    : width_(width),
      height_(height),
      glyphs_(std::move(glyphs)),
      atlas_(*glyphs_, atlasWidth, atlasHeight),
      solidU_(Texel(GlyphAtlas::kSolidBlock / 2, atlasWidth)),
      solidV_(Texel(GlyphAtlas::kSolidBlock / 2, atlasHeight)) {
  batches_.emplace_back();
}

int TrianglePainter::CircleSides(float radius) {
  if (radius <= kCircleError) return kMinCircleSides;
  const float sides = kPi / std::acos(1.0f - kCircleError / radius);
  return std::clamp(static_cast<int>(std::ceil(sides)), kMinCircleSides, kMaxCircleSides);
}

std::uint16_t TrianglePainter::Reserve(std::size_t count) {
  if (vertices_.size() + count > kMaxVertices) SubmitPending();
  return static_cast<std::uint16_t>(vertices_.size());
}

void TrianglePainter::Add(PointF at, std::uint16_t u, std::uint16_t v, Color color) {
  vertices_.push_back({at.x, at.y, u, v, color});
}

void TrianglePainter::AddTriangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
  batches_.back().indexCount += 3;
}

void TrianglePainter::Fan(const PointF* points, std::size_t count, Color color) {
  if (count < 3 || count > kMaxVertices) return;
  const std::uint16_t first = Reserve(count);
  for (std::size_t i = 0; i < count; ++i) Add(points[i], solidU_, solidV_, color);
  for (std::size_t i = 1; i + 1 < count; ++i) {
    AddTriangle(first, static_cast<std::uint16_t>(first + i), static_cast<std::uint16_t>(first + i + 1));
  }
}

void TrianglePainter::Quad(PointF a, PointF b, PointF c, PointF d, Color color) {
  const PointF corners[] = {a, b, c, d};
  Fan(corners, 4, color);
}

void TrianglePainter::Clear(Color color) {
  const float w = static_cast<float>(width_);
  const float h = static_cast<float>(height_);
  Quad({0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}, color);
}

void TrianglePainter::FillRect(const RectF& rect, Color color) {
  if (color.a == 0 || !(rect.w > 0.0f) || !(rect.h > 0.0f)) return;
  const float right = rect.x + rect.w;
  const float bottom = rect.y + rect.h;
  Quad({rect.x, rect.y}, {right, rect.y}, {right, bottom}, {rect.x, bottom}, color);
}

void TrianglePainter::FillCircle(PointF centre, float radius, Color color) {
  if (!(radius > 0.0f) || color.a == 0) return;
  const int sides = CircleSides(radius);
  const auto rim = static_cast<std::uint16_t>(sides);
  const std::uint16_t first = Reserve(static_cast<std::size_t>(sides) + 1);
  Add(centre, solidU_, solidV_, color);
  for (const PointF& unit : UnitCircle(sides)) {
    Add({centre.x + radius * unit.x, centre.y + radius * unit.y}, solidU_, solidV_, color);
  }
  for (std::uint16_t i = 0; i < rim; ++i) {
    AddTriangle(first, static_cast<std::uint16_t>(first + 1 + i),
                static_cast<std::uint16_t>(first + 1 + (i + 1) % rim));
  }
}

void TrianglePainter::DrawLine(PointF from, PointF to, Color color, float thickness) {
  if (color.a == 0) return;
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (!(length > 0.0f)) return;
  const float half = std::max(thickness, 1.0f) * 0.5f;
  const float nx = -dy / length * half;
  const float ny = dx / length * half;
  Quad({from.x + nx, from.y + ny}, {to.x + nx, to.y + ny}, {to.x - nx, to.y - ny}, {from.x - nx, from.y - ny}, color);
}

void TrianglePainter::FillPolygon(const std::vector<PointF>& points, Color color) {
  if (points.size() < 3 || color.a == 0) return;
  Fan(points.data(), points.size(), color);
}

void TrianglePainter::GlyphQuad(float x0, float y0, float x1, float y1, int u0, int v0, int u1, int v1, Color color) {
  const std::uint16_t left = Texel(u0, atlas_.width());
  const std::uint16_t right = Texel(u1, atlas_.width());
  const std::uint16_t top = Texel(v0, atlas_.height());
  const std::uint16_t bottom = Texel(v1, atlas_.height());
  const std::uint16_t first = Reserve(4);
  Add({x0, y0}, left, top, color);
  Add({x1, y0}, right, top, color);
  Add({x1, y1}, right, bottom, color);
  Add({x0, y1}, left, bottom, color);
  AddTriangle(first, static_cast<std::uint16_t>(first + 1), static_cast<std::uint16_t>(first + 2));
  AddTriangle(first, static_cast<std::uint16_t>(first + 2), static_cast<std::uint16_t>(first + 3));
}

const GlyphAtlas::Placed* TrianglePainter::Place(char32_t character, int size, FontWeight weight) {
  if (const GlyphAtlas::Placed* placed = atlas_.Place(character, size, weight)) return placed;
  if (!atlas_.Fits(character, size, weight)) return nullptr;
  // Full: what was gathered is drawn with the glyphs it knows, then the atlas starts over.
  SubmitPending();
  atlas_.Reset();
  return atlas_.Place(character, size, weight);
}

const GlyphAtlas::Placed* TrianglePainter::Glyph(char32_t character, int size, FontWeight weight) {
  // Glyphs that arrived between frames are in the picture before this frame's quads are drawn.
  if (!arrivalsTaken_) {
    atlas_.CollectArrived();
    arrivalsTaken_ = true;
  }
  if (const GlyphAtlas::Placed* exact = atlas_.Find(character, size, weight)) return exact;
  const int reach = std::max(1, size / kNearSizeDivisor);
  if (const GlyphAtlas::Placed* near = atlas_.FindNear(character, size, reach, weight)) {
    if (wantedKeys_.insert(GlyphAtlas::Key(character, size, weight)).second)
      wanted_.push_back({character, size, weight});
    return near;
  }
  if (character >= U'0' && character <= U'9' && digitSizes_.insert(GlyphAtlas::Key(0, size, weight)).second) {
    for (char32_t digit = U'0'; digit <= U'9'; ++digit) warming_.push_back({digit, size, weight});
  }
  const GlyphAtlas::Placed* placed = Place(character, size, weight);
  if (placed == nullptr || placed->ready) return placed;
  // On its way: any size of it there is stands in, or nothing for a frame or two.
  return atlas_.FindNear(character, size, size, weight);
}

void TrianglePainter::DrawWantedGlyphs() {
  int budget = kWantedGlyphsPerFrame;
  for (const Wanted& w : wanted_) {
    if (budget == 0) break;
    if (!wantedBefore_.count(GlyphAtlas::Key(w.character, w.size, w.weight))) continue;
    if (atlas_.Has(w.character, w.size, w.weight)) continue;
    // A full atlas is left for the next text that cannot do without a place.
    if (atlas_.Place(w.character, w.size, w.weight)) --budget;
  }
  wantedBefore_.swap(wantedKeys_);
  wantedKeys_.clear();
  wanted_.clear();
  // A frame that drew no glyph draws one digit ahead of need.
  if (budget == kWantedGlyphsPerFrame && atlas_.placedCount() == placedAtFrameEnd_) {
    while (!warming_.empty()) {
      const Wanted w = warming_.front();
      warming_.pop_front();
      if (!atlas_.Has(w.character, w.size, w.weight) && atlas_.Place(w.character, w.size, w.weight)) break;
    }
  }
  placedAtFrameEnd_ = atlas_.placedCount();
}

float TrianglePainter::LineWidth(std::u32string_view line, float pixelSize, FontWeight weight) {
  float width = 0.0f;
  for (char32_t c : line) width += atlas_.Advance(c, pixelSize, weight);
  return width;
}

void TrianglePainter::DrawGlyphRun(std::u32string_view line, float x, float baseline, float pixelSize, Color color,
                                   FontWeight weight) {
  const int size = GlyphSize(pixelSize);
  float pen = 0.0f;
  for (char32_t c : line) {
    const float advance = atlas_.Advance(c, pixelSize, weight);
    const GlyphAtlas::Placed* placed = Glyph(c, size, weight);
    if (placed && placed->metrics.width > 0 && placed->metrics.height > 0) {
      const GlyphMetrics& m = placed->metrics;
      const float scale = pixelSize / static_cast<float>(placed->size);
      const float originX = std::round(x + pen);
      const float x0 = originX + static_cast<float>(m.left) * scale;
      const float y0 = baseline + static_cast<float>(m.top) * scale;
      GlyphQuad(x0, y0, x0 + static_cast<float>(m.width) * scale, y0 + static_cast<float>(m.height) * scale, placed->x,
                placed->y, placed->x + m.width, placed->y + m.height, color);
    }
    pen += advance;
  }
}

void TrianglePainter::DrawText(const std::string& text, PointF position, float pixelSize, Color color, TextAlign align,
                               FontWeight weight) {
  if (text.empty() || color.a == 0 || !(pixelSize > 0.0f)) return;
  const LineMetrics metrics = atlas_.Line(pixelSize, weight);
  Decode(text, line_);
  const auto lines = static_cast<float>(std::count(line_.begin(), line_.end(), U'\n') + 1);
  float top = position.y;
  if (align.vertical == VAlign::Middle) top -= lines * metrics.lineHeight / 2.0f;
  if (align.vertical == VAlign::Bottom) top -= lines * metrics.lineHeight;
  std::size_t start = 0;
  while (start <= line_.size()) {
    const std::size_t end = std::min(line_.find(U'\n', start), line_.size());
    const std::u32string_view line = std::u32string_view(line_).substr(start, end - start);
    if (!line.empty()) {
      const float w = LineWidth(line, pixelSize, weight);
      float x = position.x;
      if (align.horizontal == HAlign::Center) x -= w / 2.0f;
      if (align.horizontal == HAlign::Right) x -= w;
      DrawGlyphRun(line, x, std::round(top + metrics.ascent), pixelSize, color, weight);
    }
    top += metrics.lineHeight;
    start = end + 1;
  }
}

TextSize TrianglePainter::MeasureText(const std::string& text, float pixelSize, FontWeight weight) {
  if (!(pixelSize > 0.0f)) return {};
  const float lineHeight = atlas_.Line(pixelSize, weight).lineHeight;
  Decode(text, line_);
  TextSize total{0.0f, 0.0f};
  std::size_t start = 0;
  while (start <= line_.size()) {
    const std::size_t end = std::min(line_.find(U'\n', start), line_.size());
    total.width =
        std::max(total.width, LineWidth(std::u32string_view(line_).substr(start, end - start), pixelSize, weight));
    total.height += lineHeight;
    start = end + 1;
  }
  return total;
}

void TrianglePainter::StartBatch(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  if (batches_.back().indexCount > 0) batches_.emplace_back();
  Batch& batch = batches_.back();
  batch.clipX = x;
  batch.clipY = y;
  batch.clipW = w;
  batch.clipH = h;
}

void TrianglePainter::SetClip(const RectF& rect) {
  // The whole pixels the rectangle touches, as the other painters clip.
  const auto x = static_cast<std::int32_t>(std::floor(rect.x));
  const auto y = static_cast<std::int32_t>(std::floor(rect.y));
  const auto w = static_cast<std::int32_t>(std::ceil(std::max(0.0f, rect.w)));
  const auto h = static_cast<std::int32_t>(std::ceil(std::max(0.0f, rect.h)));
  StartBatch(x, y, w, h);
}

void TrianglePainter::ClearClip() { StartBatch(0, 0, -1, -1); }

void TrianglePainter::SubmitPending() {
  if (vertices_.empty()) return;
  Submit(vertices_, indices_, batches_, frameStart_);
  frameStart_ = false;
  const Batch clip = batches_.back();
  vertices_.clear();
  indices_.clear();
  batches_.assign(1, {0, clip.clipX, clip.clipY, clip.clipW, clip.clipH});
}

void TrianglePainter::EndFrame() {
  Submit(vertices_, indices_, batches_, frameStart_);
  frameStart_ = true;
  vertices_.clear();
  indices_.clear();
  batches_.assign(1, Batch{});
  arrivalsTaken_ = false;
  DrawWantedGlyphs();
}

}  // namespace app
