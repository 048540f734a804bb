#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app {

// 8-bit RGBA; a = 255 is opaque.
struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  constexpr Color() = default;
  constexpr Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
      : r(red), g(green), b(blue), a(alpha) {}

  // From channels in 0..1 (the content's colour convention); out-of-range values are clamped.
  static constexpr Color FromUnit(float red, float green, float blue, float alpha = 1.0f) {
    auto byte = [](float v) {
      return static_cast<std::uint8_t>((v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v)) * 255.0f + 0.5f);
    };
    return Color(byte(red), byte(green), byte(blue), byte(alpha));
  }

  // Same colour with its alpha scaled by `factor` (0..1); used for fades.
  constexpr Color WithAlpha(float factor) const {
    const float f = factor < 0.0f ? 0.0f : (factor > 1.0f ? 1.0f : factor);
    return Color(r, g, b, static_cast<std::uint8_t>(a * f + 0.5f));
  }
  constexpr bool operator==(const Color&) const = default;
};

struct PointF {
  float x = 0.0f;
  float y = 0.0f;
};

// Axis-aligned rectangle in screen pixels; (x, y) is the top-left corner.
struct RectF {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
};

struct TextSize {
  float width = 0.0f;
  float height = 0.0f;  // the font's line height at that pixel size
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextAlign {
  HAlign horizontal = HAlign::Left;
  VAlign vertical = VAlign::Top;
};

enum class FontWeight { Regular, Bold };

// Everything a cached layer's picture depends on, as numbers: two layers with equal keys look
// the same.
using LayerKey = std::vector<float>;

// A 2D painter in screen pixels: (0, 0) is the top-left corner, y grows downward. Everything the
// world renderer and the UI toolkit draw goes through it, so a test can record draw calls and the
// desktop can draw with SDL. Colours with a < 255 blend over what is already drawn.
class Painter {
 public:
  virtual ~Painter() = default;

  // Size of the drawing surface in pixels (the logical canvas, 1280x720 on the desktop).
  virtual int width() const = 0;
  virtual int height() const = 0;

  virtual void Clear(Color color) = 0;
  virtual void FillRect(const RectF& rect, Color color) = 0;
  // Rects in one colour, drawn in order: one call is cheaper than many.
  virtual void FillRects(const std::vector<RectF>& rects, Color color);
  // Outline drawn inside the rectangle, `thickness` pixels wide. This one fills four rects.
  virtual void DrawRect(const RectF& rect, Color color, float thickness = 1.0f);
  virtual void FillCircle(PointF centre, float radius, Color color) = 0;
  // A straight line with square ends, `thickness` pixels wide.
  virtual void DrawLine(PointF from, PointF to, Color color, float thickness = 1.0f) = 0;
  // Points in order around a convex outline (either winding); fewer than 3 points draw nothing.
  virtual void FillPolygon(const std::vector<PointF>& points, Color color) = 0;

  // UTF-8 text at `position`, which is the anchor point named by `align` (e.g. Center/Middle puts
  // the text's centre there). `pixelSize` is the font size in pixels. Newlines start new lines.
  virtual void DrawText(const std::string& text, PointF position, float pixelSize, Color color, TextAlign align = {},
                        FontWeight weight = FontWeight::Regular) = 0;
  virtual TextSize MeasureText(const std::string& text, float pixelSize, FontWeight weight = FontWeight::Regular) = 0;

  // Drawing outside the clip rectangle is discarded until ClearClip. Clips do not nest: a new one
  // replaces the old one.
  virtual void SetClip(const RectF& rect) = 0;
  virtual void ClearClip() = 0;

  // A part of the picture that changes seldom and otherwise only moves: `paint` draws it in its
  // own coordinates inside `extent`, and it lands on the screen moved by `offset`. A painter may
  // keep the picture under `key` and, while the key stays the same, put it down again moved to
  // the nearest whole pixel instead of painting it. Where `paint` leaves the layer see-through it
  // holds `clearColor` at alpha 0: see-through shapes drawn there in that colour keep it, so give
  // the colour they share. This one always paints.
  virtual void DrawCachedLayer(const LayerKey& key, const RectF& extent, PointF offset, Color clearColor,
                               const std::function<void(Painter&)>& paint);

  // The frame's drawing is done: a painter that gathers what it is asked hands it on here, and
  // kept pictures the frame did not use may be let go.
  virtual void EndFrame() {}
};

}  // namespace app
