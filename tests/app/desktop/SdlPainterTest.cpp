#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "app/desktop/SdlPainter.h"

namespace {

using app::Color;
using app::HAlign;
using app::VAlign;

// A 200×100 software canvas, black, one pixel per logical pixel.
class RenderSdlPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface_);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_TRUE(renderer_);
    painter_ = std::make_unique<app::SdlPainter>(renderer_, 200, 100);
    painter_->Clear(Color(0, 0, 0));
  }
  void TearDown() override {
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  Color At(int x, int y) {
    SDL_RenderFlush(renderer_);
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4, 4);
    Color c;
    SDL_GetRGBA(pixel, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  // Lit pixels inside a box: where text ink landed.
  int Ink(int x0, int y0, int x1, int y1) {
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
  painter().FillRect({10, 10, 20, 10}, Color(255, 0, 0));
  EXPECT_EQ(At(10, 10), Color(255, 0, 0));
  EXPECT_EQ(At(29, 19), Color(255, 0, 0));
  EXPECT_EQ(At(30, 10), Color(0, 0, 0));
  painter().FillRect({10, 10, 20, 10}, Color(0, 0, 255, 128));
  const Color mixed = At(15, 15);
  EXPECT_NEAR(mixed.r, 127, 3);
  EXPECT_NEAR(mixed.b, 128, 3);

  painter().FillCircle({100, 50}, 20, Color(0, 255, 0));
  EXPECT_EQ(At(100, 50).g, 255);
  EXPECT_EQ(At(100, 33).g, 255);
  EXPECT_EQ(At(115, 65).g, 0);  // outside the circle, inside its box

  painter().DrawLine({150, 10}, {190, 10}, Color(255, 255, 0), 6.0f);
  EXPECT_EQ(At(170, 8), Color(255, 255, 0));
  EXPECT_EQ(At(170, 12), Color(255, 255, 0));
  EXPECT_EQ(At(170, 16), Color(0, 0, 0));

  painter().FillPolygon({{150, 60}, {190, 60}, {170, 95}}, Color(255, 0, 255));
  EXPECT_EQ(At(170, 70), Color(255, 0, 255));
  EXPECT_EQ(At(152, 90), Color(0, 0, 0));
  painter().FillPolygon({{0, 0}, {5, 5}}, Color(255, 255, 255));  // not a polygon: nothing drawn
  EXPECT_EQ(At(2, 2), Color(0, 0, 0));
}

TEST_F(RenderSdlPainterTest, ClipKeepsDrawingInside) {
  painter().SetClip({50, 0, 50, 100});
  painter().FillRect({0, 0, 200, 100}, Color(255, 255, 255));
  EXPECT_EQ(At(49, 50), Color(0, 0, 0));
  EXPECT_EQ(At(50, 50), Color(255, 255, 255));
  EXPECT_EQ(At(100, 50), Color(0, 0, 0));
  painter().ClearClip();
  painter().FillRect({0, 0, 10, 10}, Color(255, 255, 255));
  EXPECT_EQ(At(5, 5), Color(255, 255, 255));
}

TEST_F(RenderSdlPainterTest, SpanishTextRendersEveryGlyph) {
  ASSERT_TRUE(painter().hasFont()) << "fonts-dejavu-core is needed";
  for (const char* glyph : {"ñ", "¿", "¡", "á", "é", "í", "ó", "ú", "ü", "Ñ"}) {
    painter().Clear(Color(0, 0, 0));
    painter().DrawText(glyph, {100, 50}, 40, Color(255, 255, 255), {HAlign::Center, VAlign::Middle});
    EXPECT_GT(Ink(60, 0, 140, 100), 20) << glyph;
    EXPECT_GT(painter().MeasureText(glyph, 40).width, 5.0f) << glyph;
  }
  // The tilde is drawn: ñ has ink above where n has none.
  painter().Clear(Color(0, 0, 0));
  painter().DrawText("n", {100, 50}, 40, Color(255, 255, 255), {HAlign::Center, VAlign::Middle});
  const int plain = Ink(80, 0, 120, 100);
  painter().Clear(Color(0, 0, 0));
  painter().DrawText("ñ", {100, 50}, 40, Color(255, 255, 255), {HAlign::Center, VAlign::Middle});
  EXPECT_GT(Ink(80, 0, 120, 100), plain + 10);
}

TEST_F(RenderSdlPainterTest, TextIsAlignedOnItsAnchorAndMeasuredPerLine) {
  ASSERT_TRUE(painter().hasFont());
  const auto one = painter().MeasureText("Golpe", 20);
  const auto two = painter().MeasureText("Golpe\nPatada larga", 20);
  EXPECT_FLOAT_EQ(two.height, 2 * one.height);
  EXPECT_GT(two.width, one.width);
  EXPECT_GT(painter().MeasureText("Golpe", 20, app::FontWeight::Bold).width, one.width);

  painter().DrawText("Golpe", {200, 100}, 20, Color(255, 255, 255), {HAlign::Right, VAlign::Bottom});
  EXPECT_GT(Ink(200 - static_cast<int>(one.width), 100 - static_cast<int>(one.height), 200, 100), 30);
  EXPECT_EQ(Ink(0, 0, 200 - static_cast<int>(one.width) - 2, 100), 0);
  // Colour comes from the call, not the cached glyphs.
  painter().DrawText("Golpe", {0, 0}, 20, Color(0, 255, 0));
  bool green = false;
  for (int y = 0; y < 25 && !green; ++y) {
    for (int x = 0; x < 60 && !green; ++x) green = At(x, y).g > 200 && At(x, y).r < 50;
  }
  EXPECT_TRUE(green);
}

}  // namespace
