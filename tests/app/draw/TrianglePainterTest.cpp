#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "app/draw/TrianglePainter.h"

namespace {

using app::Color;
using app::FontWeight;
using app::GlyphAtlas;
using app::GlyphMetrics;
using app::PointF;
using app::TrianglePainter;

// A font whose glyphs are boxes: each character is `size / 2` wide (a space draws nothing, 'W' is
// twice as wide), its box one pixel either side of the pen and from the ascent to the descent.
// It remembers which glyph it drew where since the atlas was last cleared.
class BoxFont : public app::GlyphSource {
 public:
  app::LineMetrics Line(int size, FontWeight) override {
    return {static_cast<float>(size) * 0.8f, static_cast<float>(size) * 1.25f};
  }
  GlyphMetrics Measure(char32_t c, int size, FontWeight) override {
    measured.push_back(c);
    const float advance = static_cast<float>(size) * (c == U'W' ? 1.0f : 0.5f);
    if (c == U' ') return {advance, 0, 0, 0, 0};
    return {advance, -1, -static_cast<int>(static_cast<float>(size) * 0.8f), static_cast<int>(advance) + 2, size + 1};
  }
  int Draw(char32_t c, int size, FontWeight, const GlyphMetrics&, int x, int y) override {
    if (!drawsLater) {
      drawn[{x, y}] = {c, size};
      return 0;
    }
    onItsWay[++lastTicket] = {{x, y}, {c, size}};
    return lastTicket;
  }
  void TakeArrived(std::vector<int>& tickets) override {
    tickets.swap(arrived);
    arrived.clear();
  }
  void ClearAtlas() override {
    drawn.clear();
    onItsWay.clear();
    ++clears;
  }
  // What a font engine off the frame has finished since it was asked.
  void Arrive() {
    for (const auto& [ticket, glyph] : onItsWay) {
      drawn[glyph.first] = glyph.second;
      arrived.push_back(ticket);
    }
    onItsWay.clear();
  }

  std::map<std::pair<int, int>, std::pair<char32_t, int>> drawn;  // atlas corner -> glyph, size
  std::vector<char32_t> measured;
  int clears = 0;
  bool drawsLater = false;
  std::map<int, std::pair<std::pair<int, int>, std::pair<char32_t, int>>> onItsWay;
  std::vector<int> arrived;
  int lastTicket = 0;
};

// Keeps what it is handed, and checks every glyph quad against what the atlas held at that moment.
class CapturingPainter : public TrianglePainter {
 public:
  explicit CapturingPainter(int atlasSize) : CapturingPainter(new BoxFont, atlasSize) {}
  BoxFont& font;  // owned by the painter

  struct Submission {
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    std::vector<Batch> batches;
    bool frameStart;
  };
  std::vector<Submission> submissions;
  std::vector<char32_t> glyphsSeen;  // the glyph under each textured quad, in drawing order
  int quadsOverNothing = 0;

 protected:
  void Submit(const std::vector<Vertex>& vertices, const std::vector<std::uint16_t>& indices,
              const std::vector<Batch>& batches, bool frameStart) override {
    submissions.push_back({vertices, indices, batches, frameStart});
    // Shapes' vertices sample the solid block; a glyph quad is four vertices from its corner.
    for (std::size_t i = 0; i < vertices.size();) {
      const Vertex& v = vertices[i];
      const int x = static_cast<int>(std::lround(v.u / 65535.0 * atlasSize_));
      const int y = static_cast<int>(std::lround(v.v / 65535.0 * atlasSize_));
      if (x < GlyphAtlas::kSolidBlock && y < GlyphAtlas::kSolidBlock) {
        ++i;
        continue;
      }
      auto it = font.drawn.find({x, y});
      if (it == font.drawn.end()) {
        ++quadsOverNothing;
      } else {
        glyphsSeen.push_back(it->second.first);
      }
      i += 4;
    }
  }

 private:
  CapturingPainter(BoxFont* source, int atlasSize)
      : TrianglePainter(1280, 720, std::unique_ptr<app::GlyphSource>(source), atlasSize, atlasSize),
        font(*source),
        atlasSize_(atlasSize) {}
  int atlasSize_;
};

struct Bounds {
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
};
Bounds BoundsOf(const std::vector<TrianglePainter::Vertex>& vertices, std::size_t first, std::size_t count) {
  Bounds b;
  for (std::size_t i = first; i < first + count; ++i) {
    b.left = std::min(b.left, vertices[i].x);
    b.right = std::max(b.right, vertices[i].x);
    b.top = std::min(b.top, vertices[i].y);
    b.bottom = std::max(b.bottom, vertices[i].y);
  }
  return b;
}

class TrianglePainterTest : public testing::Test {
 protected:
  const CapturingPainter::Submission& Frame() {
    painter.EndFrame();
    return painter.submissions.back();
  }
  CapturingPainter painter{256};
  BoxFont& font = painter.font;
};

TEST_F(TrianglePainterTest, ShapesBecomeTrianglesOverTheSolidBlockInTheirColour) {
  const Color red(200, 10, 10, 255);
  painter.FillRect({10.0f, 20.0f, 30.0f, 40.0f}, red);
  painter.FillPolygon({{0, 0}, {10, 0}, {12, 5}, {10, 10}, {0, 10}}, red);
  painter.DrawLine({100, 100}, {100, 140}, red, 6.0f);
  painter.FillCircle({300, 300}, 50.0f, red);
  // Nothing to see: no triangles.
  painter.FillRect({0, 0, 0, 10}, red);
  painter.FillRect({0, 0, 10, 10}, Color(1, 2, 3, 0));
  painter.FillPolygon({{0, 0}, {1, 1}}, red);
  painter.DrawLine({5, 5}, {5, 5}, red, 3.0f);
  painter.FillCircle({5, 5}, 0.0f, red);
  const auto& frame = Frame();

  const std::size_t sides = static_cast<std::size_t>(TrianglePainter::CircleSides(50.0f));
  ASSERT_EQ(frame.vertices.size(), 4 + 5 + 4 + 1 + sides);
  ASSERT_EQ(frame.indices.size(), 3 * (2 + 3 + 2 + sides)) << "two triangles a rect and a line, a fan for the rest";
  ASSERT_EQ(frame.batches.size(), 1u);
  EXPECT_EQ(frame.batches[0].indexCount, static_cast<int>(frame.indices.size()));
  EXPECT_LT(frame.batches[0].clipW, 0);
  for (std::uint16_t index : frame.indices) EXPECT_LT(index, frame.vertices.size());
  for (const auto& v : frame.vertices) {
    EXPECT_EQ(v.color, red);
    EXPECT_LT(v.u / 65535.0 * 256, GlyphAtlas::kSolidBlock);
    EXPECT_LT(v.v / 65535.0 * 256, GlyphAtlas::kSolidBlock);
  }
  const Bounds rect = BoundsOf(frame.vertices, 0, 4);
  EXPECT_EQ(rect.left, 10.0f);
  EXPECT_EQ(rect.top, 20.0f);
  EXPECT_EQ(rect.right, 40.0f);
  EXPECT_EQ(rect.bottom, 60.0f);
  const Bounds line = BoundsOf(frame.vertices, 9, 4);  // butt ends, `thickness` wide
  EXPECT_FLOAT_EQ(line.right - line.left, 6.0f);
  EXPECT_FLOAT_EQ(line.bottom - line.top, 40.0f);
  for (std::size_t i = 13; i < frame.vertices.size(); ++i) {
    const float r = std::hypot(frame.vertices[i].x - 300.0f, frame.vertices[i].y - 300.0f);
    EXPECT_TRUE(r < 1e-3f || std::abs(r - 50.0f) < 1e-3f) << r;
  }
}

TEST_F(TrianglePainterTest, CircleSidesKeepTheEdgeRoundAtEverySize) {
  for (float radius : {0.5f, 3.0f, 10.0f, 40.0f, 120.0f, 2000.0f}) {
    const int sides = TrianglePainter::CircleSides(radius);
    EXPECT_GE(sides, 12);
    EXPECT_LE(sides, 96);
    const float error = radius * (1.0f - std::cos(3.14159265f / static_cast<float>(sides)));
    if (sides < 96) {
      EXPECT_LE(error, 0.25f + 1e-4f) << radius;
    }
  }
  EXPECT_LT(TrianglePainter::CircleSides(3.0f), TrianglePainter::CircleSides(120.0f));
}

TEST_F(TrianglePainterTest, ClipsSplitBatchesInWholePixelsAndEndWithTheFrame) {
  const Color c(1, 2, 3);
  painter.FillRect({0, 0, 5, 5}, c);
  painter.SetClip({10.5f, 20.25f, 30.2f, 0.5f});
  painter.FillRect({0, 0, 5, 5}, c);
  // Clips changed with nothing drawn between them make one batch, under the last of them.
  painter.SetClip({1, 1, 2, 2});
  painter.ClearClip();
  painter.SetClip({-4.0f, 7.0f, -3.0f, 8.0f});
  painter.SetClip({50, 60, 70, 80});
  painter.FillRect({0, 0, 5, 5}, c);
  painter.ClearClip();
  painter.FillRect({0, 0, 5, 5}, c);
  const auto frame = Frame();

  ASSERT_EQ(frame.batches.size(), 4u);
  EXPECT_LT(frame.batches[0].clipW, 0);
  EXPECT_EQ(frame.batches[1].clipX, 10);
  EXPECT_EQ(frame.batches[1].clipY, 20);
  EXPECT_EQ(frame.batches[1].clipW, 31);
  EXPECT_EQ(frame.batches[1].clipH, 1);
  EXPECT_EQ(frame.batches[2].clipX, 50);
  EXPECT_EQ(frame.batches[2].clipH, 80);
  EXPECT_LT(frame.batches[3].clipW, 0);
  for (const auto& batch : frame.batches) EXPECT_EQ(batch.indexCount, 6);
  EXPECT_TRUE(frame.frameStart);

  // The next frame starts unclipped.
  painter.SetClip({0, 0, 1, 1});
  painter.FillRect({0, 0, 5, 5}, c);
  Frame();
  painter.FillRect({0, 0, 5, 5}, c);
  const auto next = Frame();
  ASSERT_EQ(next.batches.size(), 1u);
  EXPECT_LT(next.batches[0].clipW, 0);
}

TEST_F(TrianglePainterTest, TextIsMeasuredAndAlignedFromTheGlyphsAdvances) {
  // 20 px: each glyph 10 wide, 'W' 20; line height 25.
  const app::TextSize size = painter.MeasureText("aWb\nab", 20.0f, FontWeight::Regular);
  EXPECT_FLOAT_EQ(size.width, 40.0f);
  EXPECT_FLOAT_EQ(size.height, 50.0f);
  EXPECT_FLOAT_EQ(painter.MeasureText("", 20.0f).height, 25.0f);
  EXPECT_TRUE(font.drawn.empty()) << "measuring draws nothing";

  painter.DrawText("ab c", {640.0f, 360.0f}, 20.0f, Color(9, 9, 9), {app::HAlign::Center, app::VAlign::Middle});
  const auto frame = Frame();
  ASSERT_EQ(frame.vertices.size(), 12u) << "three glyph quads; the space only moves the pen";
  const Bounds all = BoundsOf(frame.vertices, 0, frame.vertices.size());
  // The line is 40 wide from x 620; a 20 px box is the 64 px one scaled, a pixel more either
  // side: from 2 px left of the pen to 12 px right of it.
  EXPECT_FLOAT_EQ(all.left, 618.0f);
  EXPECT_FLOAT_EQ(all.right, 620.0f + 30.0f + 12.0f);
  // Middle: the line's top at 360 - 12.5, baseline 16 below it (rounded), boxes from a pixel
  // above the ascent.
  EXPECT_FLOAT_EQ(all.top, std::round(347.5f + 16.0f) - 17.0f);
  for (const auto& v : frame.vertices) EXPECT_EQ(v.x, std::round(v.x)) << "glyphs land on whole pixels";
  EXPECT_EQ(painter.glyphsSeen, (std::vector<char32_t>{U'a', U'b', U'c'}));
  EXPECT_EQ(painter.quadsOverNothing, 0);
}

TEST_F(TrianglePainterTest, TextBetweenDrawnSizesScalesTheNearestOne) {
  const app::TextSize size = painter.MeasureText("ab", 10.4f);
  EXPECT_NEAR(size.width, 10.4f, 1e-4f);
  // Every whole size up to 32 px; above, fewer: a title growing from 43 to 44.4 px draws once.
  const std::vector<std::pair<float, int>> cases = {{10.4f, 10}, {31.0f, 31}, {43.0f, 44},
                                                    {44.4f, 44}, {70.0f, 72}, {203.0f, 200}};
  for (const auto& [asked, drawnAt] : cases) {
    font.drawn.clear();
    painter.DrawText("a", {0, 0}, asked, Color(1, 1, 1));
    Frame();
    std::vector<int> sizes;
    for (const auto& [corner, glyph] : font.drawn) sizes.push_back(glyph.second);
    EXPECT_EQ(sizes, (asked == 44.4f ? std::vector<int>{} : std::vector<int>{drawnAt})) << asked;
  }
  EXPECT_NEAR(painter.MeasureText("a", 44.4f).width, 22.2f, 1e-4f) << "measured at the size asked";
}

TEST_F(TrianglePainterTest, TextAtANewSizeBorrowsANearOneUntilItKeepsItsOwn) {
  painter.DrawText("ab", {100, 100}, 20.0f, Color(1, 1, 1));
  Frame();
  ASSERT_EQ(font.drawn.size(), 2u);

  // 22 px: drawn from the 20 px glyphs, scaled, in the same frame; nothing new is drawn.
  painter.DrawText("ab", {100, 100}, 22.0f, Color(1, 1, 1));
  const auto borrowed = Frame();
  EXPECT_EQ(font.drawn.size(), 2u);
  ASSERT_EQ(borrowed.vertices.size(), 8u);
  const Bounds a = BoundsOf(borrowed.vertices, 0, 4);
  EXPECT_NEAR(a.right - a.left, 14.0f * 22.0f / 20.0f, 1e-3f) << "the 20 px box scaled to 22 px";
  EXPECT_FLOAT_EQ(BoundsOf(borrowed.vertices, 4, 4).left - a.left, 11.0f) << "advances are the 22 px ones";

  // Wanted two frames running: drawn at its own size after the second, one glyph a frame, and
  // used from the next.
  painter.DrawText("ab", {100, 100}, 22.0f, Color(1, 1, 1));
  Frame();
  EXPECT_EQ(font.drawn.size(), 3u);
  painter.DrawText("ab", {100, 100}, 22.0f, Color(1, 1, 1));
  const auto own = Frame();
  EXPECT_FLOAT_EQ(BoundsOf(own.vertices, 0, 4).right - BoundsOf(own.vertices, 0, 4).left, 15.0f);
  EXPECT_EQ(font.drawn.size(), 4u);

  // A size that only passes by is never drawn.
  painter.DrawText("ab", {100, 100}, 23.0f, Color(1, 1, 1));
  Frame();
  painter.DrawText("abcdefgh", {100, 100}, 24.0f, Color(1, 1, 1));
  Frame();
  painter.DrawText("abcdefgh", {100, 100}, 24.0f, Color(1, 1, 1));
  Frame();
  std::vector<int> sizes;
  for (const auto& [corner, glyph] : font.drawn) sizes.push_back(glyph.second);
  EXPECT_EQ(std::count(sizes.begin(), sizes.end(), 23), 0);
  // The six with no near size were drawn at once; 'a' and 'b' borrow from 22, and one of them has
  // been drawn at 24 since.
  EXPECT_EQ(std::count(sizes.begin(), sizes.end(), 24), 6 + 1);
}

TEST_F(TrianglePainterTest, ADigitDrawnAtASizeBringsTheOtherDigitsInFramesThatDrawNoGlyph) {
  painter.DrawText("7", {0, 0}, 40.0f, Color(1, 1, 1));
  Frame();
  EXPECT_EQ(font.drawn.size(), 1u) << "the frame that drew a glyph draws nothing ahead";
  painter.DrawText("x", {0, 0}, 30.0f, Color(1, 1, 1));
  Frame();
  EXPECT_EQ(font.drawn.size(), 2u);
  for (int frame = 0; frame < 9; ++frame) {
    painter.DrawText("7", {0, 0}, 40.0f, Color(1, 1, 1));
    Frame();
    EXPECT_EQ(font.drawn.size(), 3u + static_cast<std::size_t>(frame)) << "one digit a quiet frame";
  }
  painter.DrawText("1234567890", {0, 0}, 40.0f, Color(1, 1, 1));
  Frame();
  EXPECT_EQ(font.drawn.size(), 11u) << "every digit was there already";
  Frame();
  EXPECT_EQ(font.drawn.size(), 11u) << "nothing left to draw ahead";
}

TEST_F(TrianglePainterTest, Utf8BecomesOneGlyphACharacterAndBadBytesAReplacement) {
  painter.MeasureText(
      "n\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80"
      "\xFF"
      "\xC3",
      20.0f);
  EXPECT_EQ(font.measured, (std::vector<char32_t>{U'n', U'\u00F1', U'\u20AC', U'\U0001F600', 0xFFFD}))
      << "each character measured once; the stray bytes share the replacement's measure";
}

TEST_F(TrianglePainterTest, GlyphsDrawnOffTheFrameShowOnceTheyArriveAndAnySizeOfThemStandsInMeanwhile) {
  font.drawsLater = true;
  painter.DrawText("ab", {100, 100}, 20.0f, Color(1, 1, 1));
  EXPECT_TRUE(Frame().vertices.empty()) << "nothing to show until the glyphs arrive";
  EXPECT_EQ(font.onItsWay.size(), 2u);
  painter.DrawText("ab", {100, 100}, 20.0f, Color(1, 1, 1));
  Frame();
  EXPECT_EQ(font.onItsWay.size(), 2u) << "asked for once";

  font.Arrive();
  painter.DrawText("ab", {100, 100}, 20.0f, Color(1, 1, 1));
  EXPECT_EQ(Frame().vertices.size(), 8u) << "shown in the first frame after they arrive";

  // Far from 20 px there is no near size: the 20 px glyphs stand in, scaled, until 60 px arrive.
  painter.DrawText("ab", {100, 100}, 60.0f, Color(1, 1, 1));
  const auto standIn = Frame();
  ASSERT_EQ(standIn.vertices.size(), 8u);
  EXPECT_NEAR(BoundsOf(standIn.vertices, 0, 4).right - BoundsOf(standIn.vertices, 0, 4).left, 14.0f * 3.0f, 1e-3f);
  font.Arrive();
  painter.DrawText("ab", {100, 100}, 60.0f, Color(1, 1, 1));
  const auto own = Frame();
  EXPECT_NEAR(BoundsOf(own.vertices, 0, 4).right - BoundsOf(own.vertices, 0, 4).left, 34.0f, 1e-3f);
  EXPECT_EQ(painter.quadsOverNothing, 0) << "no quad over a glyph that had not arrived";
  EXPECT_EQ(font.measured, (std::vector<char32_t>{U'a', U'b'})) << "measured once, at the reference size";
}

TEST(TrianglePainterAtlasTest, AGlyphOnItsWayWhenTheAtlasStartsOverIsAskedForAgain) {
  CapturingPainter painter(64);
  BoxFont& font = painter.font;
  font.drawsLater = true;
  const auto frame = [&painter](const std::string& text) {
    painter.DrawText(text, {0, 100}, 20.0f, Color(1, 1, 1));
    painter.EndFrame();
  };
  frame("a");
  const int before = font.lastTicket;
  // More than the atlas holds: it starts over while 'a' is still on its way.
  frame("bcdefghijklmnop");
  ASSERT_GT(font.clears, 1);
  font.Arrive();
  frame("a");               // asked for again, in the new picture
  font.arrived = {before};  // a source that reports the glyph it drew for the cleared picture
  frame("a");
  EXPECT_TRUE(painter.glyphsSeen.empty() || painter.glyphsSeen.back() != U'a') << "not shown before it arrives";
  font.Arrive();
  frame("a");
  EXPECT_EQ(painter.quadsOverNothing, 0);
  ASSERT_FALSE(painter.glyphsSeen.empty());
  EXPECT_EQ(painter.glyphsSeen.back(), U'a');
}

TEST(TrianglePainterAtlasTest, AFullAtlasDrawsWhatItHasThenStartsOverWithinTheFrame) {
  CapturingPainter painter(64);
  BoxFont& font = painter.font;  // room for a handful of 20 px glyphs
  const std::string text = "abcdefghijklmnopqrstuvwxyz";
  painter.FillRect({0, 0, 1, 1}, Color(1, 1, 1));
  painter.SetClip({5, 5, 100, 100});
  painter.DrawText(text, {0, 100}, 20.0f, Color(1, 1, 1));
  painter.EndFrame();

  ASSERT_GT(painter.submissions.size(), 2u);
  EXPECT_TRUE(painter.submissions.front().frameStart);
  for (std::size_t i = 1; i < painter.submissions.size(); ++i) {
    EXPECT_FALSE(painter.submissions[i].frameStart);
    EXPECT_EQ(painter.submissions[i].batches.front().clipX, 5) << "the clip goes on across submissions";
  }
  EXPECT_EQ(painter.quadsOverNothing, 0) << "no quad was drawn over a glyph the atlas had let go";
  EXPECT_EQ(painter.glyphsSeen, std::vector<char32_t>(text.begin(), text.end()));
  EXPECT_GT(font.clears, 1);
}

TEST(TrianglePainterAtlasTest, MoreVerticesThanSixteenBitIndicesReachAreSubmittedInParts) {
  CapturingPainter painter(64);
  painter.SetClip({1, 2, 3, 4});
  for (int i = 0; i < 20000; ++i) painter.FillRect({0, 0, 1, 1}, Color(1, 1, 1));  // 80 000 vertices
  painter.EndFrame();
  ASSERT_EQ(painter.submissions.size(), 2u);
  std::size_t triangles = 0;
  for (const auto& part : painter.submissions) {
    EXPECT_LE(part.vertices.size(), 65535u);
    for (std::uint16_t index : part.indices) ASSERT_LT(index, part.vertices.size());
    EXPECT_EQ(part.batches.back().clipX, 1);
    triangles += part.indices.size() / 3;
  }
  EXPECT_EQ(triangles, 40000u);
}

TEST(TrianglePainterAtlasTest, AGlyphBiggerThanTheAtlasIsLeftOutButStillMovesThePen) {
  CapturingPainter painter(64);
  painter.DrawText("aWa", {0, 100}, 40.0f, Color(1, 1, 1));  // 'W' is 42 px wide, 41 tall: fits
  painter.DrawText("W", {0, 100}, 200.0f, Color(1, 1, 1));   // does not, even in an empty atlas
  painter.EndFrame();
  EXPECT_EQ(painter.glyphsSeen, (std::vector<char32_t>{U'a', U'W', U'a'}));
  EXPECT_FLOAT_EQ(painter.MeasureText("W", 200.0f).width, 200.0f);
}

TEST(GlyphAtlasTest, PlacedBoxesStayInsideAndNeverOverlapEachOtherOrTheSolidBlock) {
  BoxFont font;
  GlyphAtlas atlas(font, 128, 128);
  struct Box {
    int x, y, w, h;
  };
  std::vector<Box> boxes;
  for (int size = 6; size < 40; size += 3) {
    for (char32_t c = U'a'; c < U'a' + 6; ++c) {
      const GlyphAtlas::Placed* placed = atlas.Place(c, size, FontWeight::Regular);
      if (!placed) break;
      EXPECT_EQ(atlas.Place(c, size, FontWeight::Regular), placed) << "a glyph is placed once";
      boxes.push_back({placed->x, placed->y, placed->metrics.width, placed->metrics.height});
    }
  }
  ASSERT_GT(boxes.size(), 20u);
  boxes.push_back({0, 0, GlyphAtlas::kSolidBlock, GlyphAtlas::kSolidBlock});
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& a = boxes[i];
    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= 128 && a.y + a.h <= 128);
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& b = boxes[j];
      const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  }
  atlas.Reset();
  EXPECT_EQ(atlas.placedCount(), 0u);
  EXPECT_TRUE(font.drawn.empty());
  EXPECT_NE(atlas.Place(U'a', 20, FontWeight::Bold), nullptr);
}

}  // namespace
