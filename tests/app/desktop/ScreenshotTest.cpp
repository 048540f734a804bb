/*
 * Draws scenes without a visible window and judges the result by its pixels and by the PNG files
 * written. The street test works out where a body part should land from the same projection and
 * skeleton code the renderer offers, then samples the colour there. The others cover picture sizes
 * that don't match the canvas, targets that must be refused with a logged reason, and a scene with
 * nothing to draw. A frame has to be rendered before its statistics or pixels are read.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "TestRuntime.h"
#include "app/desktop/OffscreenRenderer.h"
#include "app/desktop/Screenshot.h"
#include "app/draw/FigureDrawer.h"
#include "app/draw/StreetScene.h"
#include "app/draw/WorldRenderer.h"

namespace {

using app::Color;

class RenderScreenshotTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The process id in the name keeps test processes running side by side from deleting each
    // other's pictures.
    dir_ = std::filesystem::temp_directory_path() / ("rumble-shots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // RUMBLE_KEEP_SCREENSHOTS=1 keeps the pictures to look at.
    if (!std::getenv("RUMBLE_KEEP_SCREENSHOTS")) std::filesystem::remove_all(dir_);
    RuntimeTest::TearDown();
  }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

// Sums the differences of the three colour channels and ignores alpha, so a limit of 30 allows
// about 10 per channel for shading and blending.
int Distance(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST_F(RenderScreenshotTest, StreetFightIsDrawnWhereTheWorldSaysAndWritten) {
  const auto street = testing_support::BuildStreetScene(scene());
  app::OffscreenRenderer renderer(1280, 720);
  ASSERT_TRUE(renderer.ok()) << renderer.error();
  ASSERT_TRUE(renderer.RenderFrameOffscreen());
  EXPECT_EQ(renderer.scene().world().lastStats().figures, 4);
  EXPECT_EQ(renderer.scene().world().lastStats().effects, 1);
  EXPECT_EQ(renderer.scene().world().lastStats().props, 1);

  // The hero's chest is shirt-coloured at the place the projection puts it.
  const auto view = app::WorldRenderer::ViewFor(scene(), 1280, 720);
  auto* heroLook = street.hero->GetComponent<platform::FigureLook>();
  const auto skeleton = app::FigureDrawer::Solve(*heroLook, app::WorldRenderer::PoseOf(*heroLook));
  // Halfway from hip to neck, in the figure's own units measured from its feet.
  const platform::Vector2 chest = (skeleton.hip + skeleton.neck) * 0.5f;
  const auto feet = view.Project(street.hero->transform().position());
  const float ppu = view.PixelsAt(street.hero->transform().position().z);
  // The scale is taken at the hero's depth. Height is subtracted because y grows upward in the
  // figure but downward in the picture.
  const Color shirt =
      renderer.PixelAt(static_cast<int>(feet.x + chest.x * ppu), static_cast<int>(feet.y - chest.y * ppu));
  EXPECT_LT(Distance(shirt, Color(240, 240, 236)), 30) << int(shirt.r) << "," << int(shirt.g) << "," << int(shirt.b);

  // The punk faces left: his head is drawn left of where a right-facing head would be.
  auto* punkLook = street.punk->GetComponent<platform::FigureLook>();
  const auto punkBones = app::FigureDrawer::Solve(*punkLook, app::WorldRenderer::PoseOf(*punkLook));
  const auto punkFeet = view.Project(street.punk->transform().position());
  const float pppu = view.PixelsAt(street.punk->transform().position().z);
  // Facing left mirrors the figure, so x offsets are subtracted from the feet. The sample lies 0.3
  // of a head radius in front of the head's centre and as much below it: with a centre at 0.1, a
  // radius of 0.2 and 100 pixels per unit, that is 10 + 6 = 16 pixels left of the feet.
  const Color face = renderer.PixelAt(
      static_cast<int>(punkFeet.x - punkBones.headCentre.x * pppu - 0.3f * punkBones.headRadius * pppu),
      static_cast<int>(punkFeet.y - (punkBones.headCentre.y - 0.3f * punkBones.headRadius) * pppu));
  EXPECT_LT(Distance(face, Color(236, 196, 170)), 40) << int(face.r) << "," << int(face.g) << "," << int(face.b);

  const std::string file = File("street.png");
  ASSERT_TRUE(renderer.SavePng(file)) << renderer.error();
  // Reading the file back proves that it decodes as an image of full size, not merely that SavePng
  // returned true. The loaded surface belongs to the test, which must free it.
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  EXPECT_EQ(loaded->w, 1280);
  EXPECT_EQ(loaded->h, 720);
  SDL_FreeSurface(loaded);
}

TEST_F(RenderScreenshotTest, CaptureLetterboxesOtherSizesAndReportsBadTargets) {
  testing_support::BuildStreetScene(scene());
  const std::string file = File("small.png");
  EXPECT_TRUE(app::Screenshot::Capture(file, 640, 480));
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 640);
  EXPECT_EQ(loaded->h, 480);
  SDL_FreeSurface(loaded);
  {
    app::OffscreenRenderer renderer(640, 480);
    ASSERT_TRUE(renderer.RenderFrameOffscreen());
    // At 640 wide a 16:9 picture is 360 tall, which leaves 120 of the 480 rows: a bar of 60 above
    // and 60 below. Row 5 is in the upper bar and row 240 in the picture.
    EXPECT_EQ(renderer.PixelAt(320, 5), Color(0, 0, 0, 255));  // bar above the 16:9 canvas
    EXPECT_NE(renderer.PixelAt(320, 240), Color(0, 0, 0, 255));
  }

  // Start with an empty log, so that the last entry can only come from the captures below.
  log.Clear();
  EXPECT_FALSE(app::Screenshot::Capture(File("no/such/folder/x.png"), 640, 480));
  // Must be an ASSERT, as calling back() on an empty list is undefined.
  ASSERT_FALSE(log.entries().empty());
  EXPECT_NE(log.entries().back().message.find("does not exist"), std::string::npos) << log.entries().back().message;
  // Both sides break the limits here: 100000 is over 8192 and 10 is under 16.
  EXPECT_FALSE(app::Screenshot::Capture(File("huge.png"), 100000, 10));
  EXPECT_NE(log.entries().back().message.find("outside 16x16 to 8192x8192"), std::string::npos);
}

TEST_F(RenderScreenshotTest, SceneWithoutLooksIsAnEmptyStage) {
  // This object has a position but no FigureLook, so it must not be counted or drawn as a figure.
  scene().CreateGameObject("Invisible").transform().SetPosition({0.0f, 0.0f, 0.0f});
  app::OffscreenRenderer renderer(320, 180);
  ASSERT_TRUE(renderer.RenderFrameOffscreen());
  EXPECT_EQ(renderer.scene().world().lastStats().figures, 0);
  const Color middle = renderer.PixelAt(160, 90);
  // Five rows of six samples must match the middle pixel. The 320x180 picture is itself 16:9, so
  // no black bars get in the way.
  for (int y = 10; y < 180; y += 40) {
    for (int x = 10; x < 320; x += 60) EXPECT_EQ(renderer.PixelAt(x, y), middle);
  }
}

}  // namespace
