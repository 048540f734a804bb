#pragma once
#include <array>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/draw/Painter.h"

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
  // Many rects of one colour (a building's windows) are kept as one picture while they keep
  // their shape, and only moved after that: one image instead of a fill per rect.
  void FillRects(const std::vector<RectF>& rects, Color color) override;
  void FillCircle(PointF centre, float radius, Color color) override;
  void DrawLine(PointF from, PointF to, Color color, float thickness = 1.0f) override;
  // Polygons of one colour in a row go out as one command and one fill: opaque ones always (the
  // union looks the same), see-through ones when each starts where the last one's second corner
  // was, as the pieces of a ring do (they only touch, and one fill has no seams between them).
  void FillPolygon(const std::vector<PointF>& points, Color color) override;
  void DrawText(const std::string& text, PointF position, float pixelSize, Color color, TextAlign align = {},
                FontWeight weight = FontWeight::Regular) override;
  TextSize MeasureText(const std::string& text, float pixelSize, FontWeight weight = FontWeight::Regular) override;
  void SetClip(const RectF& rect) override;
  void ClearClip() override;
  void DrawCachedLayer(const LayerKey& key, const RectF& extent, PointF offset, Color clearColor,
                       const std::function<void(Painter&)>& paint) override;

  // Draws the frame's commands on the canvas and starts a new list.
  void EndFrame() override;
  std::size_t commandCount() const { return commands_; }

  // The command list's operations. The page's replay reads them by these names, from the
  // constants the build writes (tools/write_web_constants.cpp); 0 is no command.
  enum class Op {
    Clear = 1,
    FillRect,
    FillCircle,
    Line,
    Polygon,
    Text,
    Clip,
    ClearClip,
    LayerBegin,
    LayerEnd,
    LayerPut,
    LayerDrop
  };
  static constexpr std::array<std::pair<const char*, Op>, 12> kOpNames{{{"clear", Op::Clear},
                                                                        {"rect", Op::FillRect},
                                                                        {"circle", Op::FillCircle},
                                                                        {"line", Op::Line},
                                                                        {"polygons", Op::Polygon},
                                                                        {"text", Op::Text},
                                                                        {"clip", Op::Clip},
                                                                        {"clearClip", Op::ClearClip},
                                                                        {"layerBegin", Op::LayerBegin},
                                                                        {"layerEnd", Op::LayerEnd},
                                                                        {"layerPut", Op::LayerPut},
                                                                        {"layerDrop", Op::LayerDrop}}};
  static_assert(static_cast<int>(kOpNames.back().second) == static_cast<int>(kOpNames.size()), "every Op is named");
  // Fewer rects than this are cheaper to fill than to keep.
  static constexpr std::size_t kMinKeptRects = 8;

 private:
  // A picture the page keeps in its own canvas; `phase` is the sub-pixel offset it was drawn at.
  struct Layer {
    int id = 0;
    PointF phase;
    long lastUsed = 0;
  };
  struct KeyHash {
    std::size_t operator()(const LayerKey& key) const;
  };
  void Begin(Op op, Color color);
  // Puts down the picture under `key` (taken), painting it first when the page has none: `paint`
  // draws in coordinates where `extent`'s corner is (0, 0); it lands with that corner at `at`.
  void KeepOrPaint(LayerKey& key, const RectF& extent, PointF at, const std::function<void(Painter&)>& paint);
  void DropUnusedLayers();
  TextSize MeasureLine(const std::string& line, float pixelSize, FontWeight weight);

  int width_;
  int height_;
  std::vector<float> buffer_;
  // The polygon command still open for more polygons of its colour (its count's place), or none.
  std::size_t openPolygons_ = kNone;
  Color openPolygonsColor_;
  PointF lastPolygonSecond_;  // where the last polygon's second corner was
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::string text_;  // the frame's strings, back to back
  std::size_t commands_ = 0;
  std::unordered_map<std::string, TextSize> sizes_;
  std::unordered_map<LayerKey, Layer, KeyHash> layers_;
  LayerKey scratchKey_;
  std::vector<RectF> scratchRects_;
  int nextLayer_ = 1;
  long frame_ = 0;
  bool paintingLayer_ = false;
};

}  // namespace app
