#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/draw/GlyphAtlas.h"
#include "app/draw/Painter.h"

namespace app {

// A painter that turns every shape and glyph into indexed triangles in one vertex list, so a GPU
// draws a frame in a call or a few (one more for each clip). Shapes sample the atlas's solid
// block, text its glyphs, both tinted by the vertex colour. What draws the lists is the
// subclass's Submit.
class TrianglePainter : public Painter {
 public:
  // 16 bytes; (u, v) are atlas coordinates scaled to 0..65535.
  struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    std::uint16_t u = 0;
    std::uint16_t v = 0;
    Color color;
  };
  // The next `indexCount` indices (three a triangle), drawn inside the clip rectangle (whole
  // pixels) or, with a negative clip width, unclipped.
  struct Batch {
    std::int32_t indexCount = 0;
    std::int32_t clipX = 0;
    std::int32_t clipY = 0;
    std::int32_t clipW = -1;
    std::int32_t clipH = -1;
  };

  TrianglePainter(int width, int height, std::unique_ptr<GlyphSource> glyphs, int atlasWidth, int atlasHeight);

  int width() const override { return width_; }
  int height() const override { return height_; }

  // Fills the canvas (inside the clip, if one is set).
  void Clear(Color color) override;
  void FillRect(const RectF& rect, Color color) override;
  // A fan of as many sides as keep its edge within a quarter pixel of round.
  void FillCircle(PointF centre, float radius, Color color) override;
  void DrawLine(PointF from, PointF to, Color color, float thickness = 1.0f) override;
  void FillPolygon(const std::vector<PointF>& points, Color color) override;
  // Glyphs are drawn at the nearest whole pixel size (above 32 px the nearest of fewer sizes) and
  // scaled to `pixelSize`; each lands on a whole pixel, so text at those sizes is as sharp as the
  // font engine drew it. Text at a size new to the atlas is first drawn from glyphs of a size near
  // it, and from its own once it keeps that size: text that grows in draws no glyphs every frame.
  void DrawText(const std::string& text, PointF position, float pixelSize, Color color, TextAlign align = {},
                FontWeight weight = FontWeight::Regular) override;
  TextSize MeasureText(const std::string& text, float pixelSize, FontWeight weight = FontWeight::Regular) override;
  void SetClip(const RectF& rect) override;
  void ClearClip() override;
  // Between frames: every glyph is drawn again when next needed (a font face arrived late).
  void ForgetGlyphs() { atlas_.Reset(); }
  // Submits the frame's lists and starts new ones.
  void EndFrame() override;

  // Sides of a circle of this radius.
  static int CircleSides(float radius);

 protected:
  // Draws the lists; `frameStart` is true for the first submission of a frame (a full atlas, or
  // more vertices than 16-bit indices reach, makes the painter submit early and go on).
  virtual void Submit(const std::vector<Vertex>& vertices, const std::vector<std::uint16_t>& indices,
                      const std::vector<Batch>& batches, bool frameStart) = 0;

 private:
  // A convex outline as a fan of triangles.
  void Fan(const PointF* points, std::size_t count, Color color);
  void Quad(PointF a, PointF b, PointF c, PointF d, Color color);
  // A textured quad: screen box (x0, y0)–(x1, y1) over the atlas box (u0, v0)–(u1, v1) in texels.
  void GlyphQuad(float x0, float y0, float x1, float y1, int u0, int v0, int u1, int v1, Color color);
  // The index the next of `count` vertices gets; when they would not all be reachable by 16-bit
  // indices, what was gathered is submitted first.
  std::uint16_t Reserve(std::size_t count);
  void Add(PointF at, std::uint16_t u, std::uint16_t v, Color color);
  void AddTriangle(std::uint16_t a, std::uint16_t b, std::uint16_t c);
  // One line of text from its left end, glyphs on `baseline`.
  void DrawGlyphRun(std::u32string_view line, float x, float baseline, float pixelSize, Color color, FontWeight weight);
  // The glyph to draw for `character` at glyph size `size`: the one drawn at that size, else one
  // drawn at a size near it (and the exact one wanted), else the exact one asked for now, or,
  // while that is on its way, any size of it there is (or none).
  const GlyphAtlas::Placed* Glyph(char32_t character, int size, FontWeight weight);
  const GlyphAtlas::Placed* Place(char32_t character, int size, FontWeight weight);
  // Draws a few of the glyphs text has wanted at their own size this frame and the one before, or
  // else a digit ahead of need.
  void DrawWantedGlyphs();
  float LineWidth(std::u32string_view line, float pixelSize, FontWeight weight);
  void StartBatch(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  void SubmitPending();

  int width_;
  int height_;
  std::unique_ptr<GlyphSource> glyphs_;
  GlyphAtlas atlas_;
  std::uint16_t solidU_;
  std::uint16_t solidV_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint16_t> indices_;
  std::vector<Batch> batches_;
  bool frameStart_ = true;
  std::u32string line_;
  struct Wanted {
    char32_t character;
    int size;
    FontWeight weight;
  };
  std::vector<Wanted> wanted_;
  std::unordered_set<std::uint64_t> wantedKeys_;
  std::unordered_set<std::uint64_t> wantedBefore_;
  std::unordered_set<std::uint64_t> digitSizes_;  // sizes and weights a digit was drawn at
  std::deque<Wanted> warming_;
  std::size_t placedAtFrameEnd_ = 0;
  bool arrivalsTaken_ = false;  // this frame
};

}  // namespace app
