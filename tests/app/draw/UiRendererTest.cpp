#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/draw/RecordingPainter.h"
#include "app/draw/UiRenderer.h"

namespace {

using Lines = std::vector<std::string>;

// The recording painter makes every byte half the text's size wide: at size 10, 5 px a byte.
TEST(UiRendererTest, AWordWiderThanTheLabelIsBrokenAndMoreLinesThanAllowedEndInAnEllipsis) {
  testing_support::RecordingPainter painter;
  const auto wrap = [&](const std::string& text, float width) {
    return app::UiRenderer::WrapLines(painter, text, 10.0f, app::FontWeight::Regular, width);
  };
  EXPECT_EQ(wrap("no blueprint at", 45.0f), (Lines{"no", "blueprint", "at"}));
  EXPECT_EQ(wrap("at Enemies/NinjaNinja here", 50.0f), (Lines{"at", "Enemies/Ni", "njaNinja", "here"}))
      << "no piece is wider than the label";

  struct Case {
    Lines lines;
    std::size_t most;
    Lines shown;
  };
  // "…" is three bytes: 15 px; the label is 55 px wide.
  const Case cases[] = {
      {{"one", "two"}, 2, {"one", "two"}},
      {{"one", "two words", "three"}, 2, {"one", "two…"}},
      {{"one", "twowordsonly", "three"}, 2, {"one", "twowords…"}},
  };
  for (const Case& c : cases) {
    Lines lines = c.lines;
    app::UiRenderer::CutToLines(painter, lines, c.most, 10.0f, app::FontWeight::Regular, 55.0f);
    EXPECT_EQ(lines, c.shown) << c.lines[1];
  }
}

}  // namespace
