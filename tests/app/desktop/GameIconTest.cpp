/*
 * Draws the game icon at three sizes and samples single pixels of the result, then checks that bad
 * requests fail with a readable reason. The drawing tests read raw surface memory through one
 * helper, so they need no window. Draw hands back a surface that the test frees itself.
 */
#include "app/desktop/GameIcon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

struct Rgba {
  std::uint8_t r, g, b, a;
};

// Rows are stepped by pitch, not width, because SDL may pad them. The fixed 4 bytes per pixel mean
// the surface must be 32 bits deep.
Rgba PixelAt(SDL_Surface* surface, int x, int y) {
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
  std::uint32_t pixel = 0;
  std::memcpy(&pixel, row + x * 4, 4);
  Rgba c{};
  SDL_GetRGBA(pixel, surface->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

// Every size is the same drawing: see-through corners, the orange ring, a figure in the middle.
TEST(GameIconTest, EachSizeIsARingWithAFighterAndSeeThroughCorners) {
  for (int size : {48, 128, 256}) {
    SCOPED_TRACE(size);
    std::string error;
    SDL_Surface* icon = app::GameIcon::Draw(size, error);
    ASSERT_NE(icon, nullptr) << error;
    EXPECT_EQ(icon->w, size);
    EXPECT_EQ(PixelAt(icon, 0, 0).a, 0) << "corner";
    // The sample sits just inside the top edge and moves with the size: row 1 at 48, row 2 at 128,
    // row 4 at 256.
    const Rgba ring = PixelAt(icon, size / 2, size / 80 + 1);
    EXPECT_EQ(ring.a, 255);
    EXPECT_GT(ring.r, 200);
    EXPECT_LT(ring.b, 60);
    int figure = 0;  // pixels that are neither background nor ring
    for (int y = size / 4; y < size * 3 / 4; ++y) {
      for (int x = size / 4; x < size * 3 / 4; ++x) {
        const Rgba c = PixelAt(icon, x, y);
        if (c.a == 255 && !(c.r == 30 && c.g == 42 && c.b == 58) && !(c.r == 255 && c.g == 143)) ++figure;
      }
    }
    // At size 48 this asks for more than 57 of the 576 pixels in the middle square.
    EXPECT_GT(figure, size * size / 40) << "the fighter is drawn";
    SDL_FreeSurface(icon);
  }
}

TEST(GameIconTest, ASizeOutOfRangeIsRefusedWithAReason) {
  std::string error;
  EXPECT_EQ(app::GameIcon::Draw(4, error), nullptr);
  EXPECT_NE(error.find("outside"), std::string::npos) << error;
  EXPECT_FALSE(app::GameIcon::WritePng(64, "/no/such/folder/icon.png", error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
