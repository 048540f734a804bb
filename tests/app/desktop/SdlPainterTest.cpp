/*
 * Draws through the painter onto a software renderer whose target is an in-memory surface, then
 * reads that memory back and compares colours. The fixture builds surface, renderer and painter
 * for each test, and its pixel reader flushes SDL first, so a check sees the drawing requested
 * before it. Shapes, clips, text and cached layers are checked at chosen pixels. Two tests stand
 * apart from the fixture: one runs the same calls on two canvases and compares their rows, the
 * other uses a recording painter to check how cached layers behave without a cache.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/desktop/SdlPainter.h"
#include "app/draw/RecordingPainter.h"

namespace {

using app::Color;
using app::HAlign;
using app::VAlign;

// A 200×100 software canvas, black, one pixel per logical pixel.
class RenderSdlPainterTest : public ::testing::Test {
 protected:
  // A failed assertion here skips the test body but TearDown still runs, which is why the pointers
  // start as null.
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface_);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_TRUE(renderer_);
    painter_ = std::make_unique<app::SdlPainter>(renderer_, 200, 100);
    // A new surface is zeroed, alpha included, so this gives the known background that the
    // untouched-pixel checks compare with.
    painter_->Clear(Color(0, 0, 0));
  }
  void TearDown() override {
    // Reverse order of creation: the painter was built on the renderer, and the renderer draws
    // into the surface.
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  // Reads one pixel without a bounds check, so callers must keep x in 0..199 and y in 0..99.
  Color At(int x, int y) {
    // SDL queues render commands; without the flush the surface could still lack the latest
    // drawing.
    SDL_RenderFlush(renderer_);
    std::uint32_t pixel = 0;
    // Rows are `pitch` bytes apart, which may be more than width * 4, and a pixel takes four
    // bytes: At(10, 2) reads from byte 2 * pitch + 40.
    std::memcpy(&pixel, static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4, 4);
    Color c;
    SDL_GetRGBA(pixel, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  // Lit pixels inside a box: where text ink landed.
  int Ink(int x0, int y0, int x1, int y1) {
    // The box is half-open and cut to the canvas, so callers may pass one that reaches over an
    // edge. Only red above 100 counts, which finds white text but leaves out faint smoothed edges
    // and pure green.
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(100, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(200, x1); ++x) n += At(x, y).r > 100 ? 1 : 0;
    }
    return n;
  }
  app::SdlPainter& painter() { return *painter_; }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<app::SdlPainter> painter_;
};

TEST_F(RenderSdlPainterTest, ShapesCoverTheirPixelsAndBlend) {
  // Covers columns 10..29 and rows 10..19, so 30 is the first column left black.
  painter().FillRect({10, 10, 20, 10}, Color(255, 0, 0));
  EXPECT_EQ(At(10, 10), Color(255, 0, 0));
  EXPECT_EQ(At(29, 19), Color(255, 0, 0));
  EXPECT_EQ(At(30, 10), Color(0, 0, 0));
  // Half-transparent blue over red: red falls to 255 * 127 / 255 = 127 and blue rises to 128, with
  // 3 allowed for rounding.
  painter().FillRect({10, 10, 20, 10}, Color(0, 0, 255, 128));
  const Color mixed = At(15, 15);
  EXPECT_NEAR(mixed.r, 127, 3);
  EXPECT_NEAR(mixed.b, 128, 3);

  painter().FillCircle({100, 50}, 20, Color(0, 255, 0));
  EXPECT_EQ(At(100, 50).g, 255);
  // 17 px above the centre, within the radius of 20; the next point is 15 px off both ways, about
  // 21.2 px from the centre.
  EXPECT_EQ(At(100, 33).g, 255);
  EXPECT_EQ(At(115, 65).g, 0);  // outside the circle, inside its box

  // The thickness is centred on y = 10, covering about 7 to 13, so rows 8 and 12 are inside and 16
  // is not.
  painter().DrawLine({150, 10}, {190, 10}, Color(255, 255, 0), 6.0f);
  EXPECT_EQ(At(170, 8), Color(255, 255, 0));
  EXPECT_EQ(At(170, 12), Color(255, 255, 0));
  EXPECT_EQ(At(170, 16), Color(0, 0, 0));

  painter().FillPolygon({{150, 60}, {190, 60}, {170, 95}}, Color(255, 0, 255));
  // At y = 70 the triangle spans about x 156 to 184; at y = 90 it has narrowed to about 167 to
  // 173, which leaves 152 outside.
  EXPECT_EQ(At(170, 70), Color(255, 0, 255));
  EXPECT_EQ(At(152, 90), Color(0, 0, 0));
  painter().FillPolygon({{0, 0}, {5, 5}}, Color(255, 255, 255));  // not a polygon: nothing drawn
  // This pixel lies on the line between the two points, where a degenerate shape would show.
  EXPECT_EQ(At(2, 2), Color(0, 0, 0));
}

TEST_F(RenderSdlPainterTest, ClipKeepsDrawingInside) {
  // Lets through columns 50..99 only, hence the checks on both sides of each edge.
  painter().SetClip({50, 0, 50, 100});
  painter().FillRect({0, 0, 200, 100}, Color(255, 255, 255));
  EXPECT_EQ(At(49, 50), Color(0, 0, 0));
  EXPECT_EQ(At(50, 50), Color(255, 255, 255));
  EXPECT_EQ(At(100, 50), Color(0, 0, 0));
  painter().ClearClip();
  // Lies wholly outside the old clip, so it shows only if the clip was really lifted.
  painter().FillRect({0, 0, 10, 10}, Color(255, 255, 255));
  EXPECT_EQ(At(5, 5), Color(255, 255, 255));
}

TEST_F(RenderSdlPainterTest, SpanishTextRendersEveryGlyph) {
  ASSERT_TRUE(painter().hasFont()) << "fonts-dejavu-core is needed";
  for (const char* glyph : {"ñ", "¿", "¡", "á", "é", "í", "ó", "ú", "ü", "Ñ"}) {
    // Without this, ink from the previous glyph would be counted for the next one.
    painter().Clear(Color(0, 0, 0));
    painter().DrawText(glyph, {100, 50}, 40, Color(255, 255, 255), {HAlign::Center, VAlign::Middle});
    EXPECT_GT(Ink(60, 0, 140, 100), 20) << glyph;
    EXPECT_GT(painter().MeasureText(glyph, 40).width, 5.0f) << glyph;
  }
  // The tilde is drawn: ñ has ink above where n has none.
  painter().Clear(Color(0, 0, 0));
  painter().DrawText("n", {100, 50}, 40, Color(255, 255, 255), {HAlign::Center, VAlign::Middle});
  // Both letters are drawn with the same size, anchor and box, so the difference in ink comes from
  // the tilde alone.
  const int plain = Ink(80, 0, 120, 100);
  painter().Clear(Color(0, 0, 0));
  painter().DrawText("ñ", {100, 50}, 40, Color(255, 255, 255), {HAlign::Center, VAlign::Middle});
  EXPECT_GT(Ink(80, 0, 120, 100), plain + 10);
}

TEST_F(RenderSdlPainterTest, TextIsAlignedOnItsAnchorAndMeasuredPerLine) {
  ASSERT_TRUE(painter().hasFont());
  const auto one = painter().MeasureText("Golpe", 20);
  const auto two = painter().MeasureText("Golpe\nPatada larga", 20);
  // Height depends on the number of lines, not on the letters, so two lines are exactly twice one.
  EXPECT_FLOAT_EQ(two.height, 2 * one.height);
  EXPECT_GT(two.width, one.width);
  EXPECT_GT(painter().MeasureText("Golpe", 20, app::FontWeight::Bold).width, one.width);

  // Anchored by its bottom right corner to the canvas corner, so the text must fill the box of its
  // measured size there.
  painter().DrawText("Golpe", {200, 100}, 20, Color(255, 255, 255), {HAlign::Right, VAlign::Bottom});
  EXPECT_GT(Ink(200 - static_cast<int>(one.width), 100 - static_cast<int>(one.height), 200, 100), 30);
  // Two spare columns absorb the truncated width and smoothed edges: for a width of 50, columns
  // 0..147 must be empty.
  EXPECT_EQ(Ink(0, 0, 200 - static_cast<int>(one.width) - 2, 100), 0);
  // Colour comes from the call, not the cached glyphs.
  painter().DrawText("Golpe", {0, 0}, 20, Color(0, 255, 0));
  // One strongly green pixel is enough. The low red limit rules out white, the colour the same
  // glyphs were drawn in just before.
  bool green = false;
  for (int y = 0; y < 25 && !green; ++y) {
    for (int x = 0; x < 60 && !green; ++x) green = At(x, y).g > 200 && At(x, y).r < 50;
  }
  EXPECT_TRUE(green);
}

}  // namespace

namespace {

TEST_F(RenderSdlPainterTest, OpaqueRectsCoverTheWholePixelsSdlCutsThemTo) {
  // Wide and narrow rects go down different ways; all cover [trunc(x), trunc(x) + trunc(w)).
  struct Case {
    float x, w;
  };
  for (const Case c : {Case{10.4f, 3.0f}, Case{10.4f, 15.9f}, Case{3.7f, 16.0f}, Case{0.0f, 24.5f}, Case{20.2f, 150.0f},
                       Case{-4.5f, 30.0f}}) {
    painter().Clear(Color(0, 0, 0));
    painter().FillRect({c.x, 20.6f, c.w, 10.0f}, Color(255, 0, 0));
    // The cast truncates toward zero and the canvas cuts the rest: x = -4.5 becomes -4, and the
    // first visible column is 0.
    const int left = std::max(0, static_cast<int>(c.x));
    // Position and width are truncated separately: 10.4 and 15.9 give 10 + 15 = 25, so the last
    // column is 24, although the sum 26.3 would suggest 25.
    const int right = static_cast<int>(c.x) + static_cast<int>(c.w);  // one past the last column
    EXPECT_EQ(At(left, 25), Color(255, 0, 0)) << c.x << " " << c.w;
    EXPECT_EQ(At(right - 1, 25), Color(255, 0, 0)) << c.x << " " << c.w;
    if (right < 200) {
      EXPECT_EQ(At(right, 25), Color(0, 0, 0)) << c.x << " " << c.w;
    }
    // With the left edge at column 0 there is no neighbour to read.
    if (left > 0) {
      EXPECT_EQ(At(left - 1, 25), Color(0, 0, 0)) << c.x << " " << c.w;
    }
    // The vertical rule is the same: y = 20.6 and height 10 cover rows 20..29.
    EXPECT_EQ(At(left, 19), Color(0, 0, 0));
    EXPECT_EQ(At(left, 20), Color(255, 0, 0));
    EXPECT_EQ(At(left, 29), Color(255, 0, 0));
    EXPECT_EQ(At(left, 30), Color(0, 0, 0));
  }
  painter().Clear(Color(0, 0, 0));
  // The third rect starts at 60.5, truncated to 60, and so ends at column 79; the columns checked
  // next sit on each edge and in the gaps.
  painter().FillRects({{0, 0, 30, 5}, {40, 0, 5, 5}, {60.5f, 0, 20, 5}}, Color(0, 255, 0));
  for (int x : {0, 29, 40, 44, 60, 79}) EXPECT_EQ(At(x, 2), Color(0, 255, 0)) << x;
  for (int x : {30, 39, 45, 59, 80}) EXPECT_EQ(At(x, 2), Color(0, 0, 0)) << x;
}

// Opaque fills written straight into the surface must leave exactly the pixels SDL's own fill
// leaves, in the same order with everything SDL draws before and after them.
TEST(RenderStraightFills, MatchSdlsOwnFillsPixelForPixel) {
  // Members are initialised in the order they are declared, and each needs the one before it, so
  // they can't be reordered.
  struct Canvas {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<app::SdlPainter> painter = std::make_unique<app::SdlPainter>(renderer, 200, 100);
    // Members are destroyed only after this body, so the painter is reset by hand to go before the
    // renderer it uses.
    ~Canvas() {
      painter.reset();
      SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(surface);
    }
  };
  Canvas sdl;
  Canvas straight;
  ASSERT_TRUE(sdl.renderer && straight.renderer);
  // The only difference between the canvases; from here both get identical calls.
  straight.painter->DrawStraightInto(straight.surface);
  for (Canvas* c : {&sdl, &straight}) {
    app::SdlPainter& p = *c->painter;
    p.Clear(Color(10, 20, 30));
    p.FillPolygon({{5, 5}, {120, 10}, {60, 90}}, Color(0, 0, 255));  // SDL's, then fills over it
    // Edge cases for the conversion to whole pixels: fractions, a height that truncates to zero,
    // rects partly or wholly off the canvas, and 3e9, which exceeds a 32-bit int. In the very wide
    // one, 1e9f + 150 rounds to 1e9 + 128 as a float, so it ends at column 128, not 150.
    for (const app::RectF r : {app::RectF{10.4f, 3.3f, 3.0f, 7.9f},
                               {3.7f, 12.0f, 16.0f, 4.0f},
                               {-4.5f, 20.6f, 30.0f, 10.0f},
                               {20.2f, 40.0f, 150.0f, 0.4f},
                               {190.0f, 90.0f, 40.0f, 40.0f},
                               {-50, -50, 10, 10},
                               {-1e9f, 80.0f, 1e9f + 150.0f, 3.0f},
                               {3e9f, 0.0f, 5.0f, 5.0f}}) {
      p.FillRect(r, Color(255, 0, 0));
    }
    // Blending depends on what lies beneath, so a fill that landed too early or too late would
    // change this band's colour.
    p.FillRect({0, 60, 200, 8}, Color(90, 90, 90, 128));  // a see-through band over the fills
    p.FillRects({{0, 70, 30, 5}, {40.5f, 70, 5, 5}, {60.5f, 70.5f, 20, 5}}, Color(0, 255, 0));
    p.SetClip({50, 50, 60, 30});
    // Reaches past the clip on all four sides, so each clipped edge is compared.
    p.FillRect({40, 45, 100, 50}, Color(255, 255, 0));
    p.ClearClip();
    p.FillRect({150, 10, 30.7f, 30.2f}, Color(255, 255, 255));
    SDL_RenderFlush(c->renderer);
  }
  int differing = 0;
  for (int y = 0; y < 100; ++y) {
    const auto* a = static_cast<const std::uint8_t*>(sdl.surface->pixels) + y * sdl.surface->pitch;
    const auto* b = static_cast<const std::uint8_t*>(straight.surface->pixels) + y * straight.surface->pitch;
    // Compares 200 * 4 bytes a row and leaves out any padding up to the pitch, whose content means
    // nothing.
    differing += std::memcmp(a, b, 200 * 4) != 0 ? 1 : 0;
  }
  EXPECT_EQ(differing, 0) << "rows that differ";
}

TEST_F(RenderSdlPainterTest, SeeThroughShapesBlendEveryTimeTheyAreDrawnAndStayInsideTheClip) {
  painter().Clear(Color(0, 0, 200));
  const Color red(255, 0, 0, 128);
  painter().FillCircle({40.3f, 40.6f}, 20.0f, red);
  const Color once = At(40, 40);
  // Red is 255 * 128 / 255 = 128; blue keeps 200 * 127 / 255, about 100.
  EXPECT_NEAR(once.r, 128, 3);
  EXPECT_NEAR(once.b, 100, 3);
  EXPECT_EQ(At(40, 70), Color(0, 0, 200));  // outside the circle
  EXPECT_EQ(At(62, 62), Color(0, 0, 200));  // inside its box, outside the circle

  // The same shape elsewhere (here from a kept picture) covers the same pixels the same way.
  painter().FillCircle({140.3f, 40.6f}, 20.0f, red);
  // Both centres have the same fractions, 0.3 and 0.6, and lie exactly 100 px apart, so every
  // second pixel around them can be compared one to one.
  for (int dy = -22; dy <= 22; dy += 2) {
    for (int dx = -22; dx <= 22; dx += 2) ASSERT_EQ(At(140 + dx, 40 + dy), At(40 + dx, 40 + dy)) << dx << "," << dy;
  }
  // Drawn again over itself it blends again rather than repeating the first result.
  painter().FillCircle({40.3f, 40.6f}, 20.0f, red);
  // The second pass blends over the first result: red becomes about 128 + 127 * 128 / 255 = 191
  // and blue halves from 100 to 50.
  EXPECT_NEAR(At(40, 40).r, 191, 3);
  EXPECT_NEAR(At(40, 40).b, 50, 3);
  EXPECT_EQ(At(140, 40), once);

  // A big see-through rect, and a shape cut by the clip.
  painter().Clear(Color(0, 0, 0));
  painter().FillRect({10, 10, 120, 60}, Color(0, 255, 0, 64));
  EXPECT_NEAR(At(70, 40).g, 64, 2);
  EXPECT_EQ(At(130, 40), Color(0, 0, 0));
  painter().SetClip({100, 0, 100, 100});
  // The centre sits on the clip's left edge, so the left half is cut: x = 95 stays black while x =
  // 105 gets half white.
  painter().FillCircle({100, 85}, 12, Color(255, 255, 255, 128));
  painter().ClearClip();
  EXPECT_EQ(At(95, 85), Color(0, 0, 0));
  EXPECT_NEAR(At(105, 85).r, 128, 3);
}

TEST_F(RenderSdlPainterTest, CachedLayerIsPaintedAgainOnlyWhenItsKeyChangesAndMovesByWholePixels) {
  int paints = 0;
  // Counts its own runs, which is how the test tells a fresh painting from a kept picture.
  const auto stripe = [&paints](app::Painter& p) {
    ++paints;
    p.FillRect({0, 0, 20, 10}, Color(0, 255, 0));
    p.FillCircle({10, 5}, 4, Color(255, 255, 255, 128));  // see-through over the stripe
  };
  const app::RectF extent{0, 0, 20, 10};
  painter().DrawCachedLayer({1.0f}, extent, {10, 10}, Color(0, 0, 0), stripe);
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(At(10, 10), Color(0, 255, 0));
  EXPECT_EQ(At(29, 19), Color(0, 255, 0));
  EXPECT_EQ(At(30, 10), Color(0, 0, 0));
  // The half-white circle is centred at (10, 5) in the layer, which is (20, 15) here. The moved
  // copy must show this exact colour, so it was not blended twice.
  const Color centre = At(20, 15);
  EXPECT_NEAR(centre.r, 128, 3);

  painter().Clear(Color(0, 0, 0));
  painter().EndFrame();
  painter().DrawCachedLayer({1.0f}, extent, {60.4f, 50}, Color(0, 0, 0), stripe);
  EXPECT_EQ(paints, 1);  // kept, put down at the nearest whole pixel
  EXPECT_EQ(At(60, 50), Color(0, 255, 0));
  EXPECT_EQ(At(79, 59), Color(0, 255, 0));
  EXPECT_EQ(At(59, 50), Color(0, 0, 0));
  EXPECT_EQ(At(70, 55), centre);
  EXPECT_EQ(At(10, 10), Color(0, 0, 0));  // nothing left where it was

  painter().DrawCachedLayer({2.0f}, extent, {60, 50}, Color(0, 0, 0), stripe);
  EXPECT_EQ(paints, 2);  // another key
  // Uses the first key again with a wider extent, which shows that the key alone does not identify
  // a kept layer.
  painter().DrawCachedLayer({1.0f}, {0, 0, 30, 10}, {60, 50}, Color(0, 0, 0), stripe);
  EXPECT_EQ(paints, 3);  // another extent
  // Forty frames pass without the layer being drawn, enough for the painter to drop it, so the
  // first key has to paint once more.
  for (int frame = 0; frame < 40; ++frame) painter().EndFrame();
  painter().DrawCachedLayer({1.0f}, extent, {60, 50}, Color(0, 0, 0), stripe);
  EXPECT_EQ(paints, 4);  // let go after going unused
}

TEST(RenderCachedLayer, PaintersThatKeepNothingPaintTheLayerMovedEveryTime) {
  testing_support::RecordingPainter recorder;
  int paints = 0;
  for (int i = 0; i < 2; ++i) {
    // RecordingPainter does not override this call, so the inherited version runs. It adds the
    // unrounded offset to each point: 1 + 10.5 = 11.5 for the rect's x, 4 + 20 = 24 for the
    // polygon's last y.
    recorder.DrawCachedLayer({1.0f}, {0, 0, 20, 10}, {10.5f, 20.0f}, Color(0, 0, 0), [&paints](app::Painter& p) {
      ++paints;
      p.FillRect({1, 2, 3, 4}, Color(0, 255, 0));
      p.FillPolygon({{0, 0}, {4, 0}, {0, 4}}, Color(0, 0, 255));
    });
  }
  EXPECT_EQ(paints, 2);
  ASSERT_EQ(recorder.calls.size(), 4u);
  EXPECT_FLOAT_EQ(recorder.calls[0].points[0].x, 11.5f);
  EXPECT_FLOAT_EQ(recorder.calls[0].points[0].y, 22.0f);
  EXPECT_FLOAT_EQ(recorder.calls[1].points[1].x, 14.5f);
  EXPECT_FLOAT_EQ(recorder.calls[1].points[2].y, 24.0f);
}

}  // namespace
