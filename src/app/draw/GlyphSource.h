#pragma once
#include <vector>

#include "app/draw/Painter.h"

namespace app {

// A glyph's size at one font size: the pen moves on by `advance`; its picture is the box
// (`left`, `top`, `width`, `height`) in whole pixels from the pen on the baseline (top < 0 is
// above it). A glyph with nothing to show (a space) has a zero-sized box.
struct GlyphMetrics {
  float advance = 0.0f;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct LineMetrics {
  float ascent = 0.0f;      // from a line's top down to its baseline
  float lineHeight = 0.0f;  // from one line's top to the next
};

// Where a painter that draws text from a glyph atlas gets its glyphs: a font engine that measures
// one character at a whole pixel size and draws it, white on clear, into the atlas picture.
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  virtual LineMetrics Line(int pixelSize, FontWeight weight) = 0;
  virtual GlyphMetrics Measure(char32_t character, int pixelSize, FontWeight weight) = 0;
  // Draws the glyph into the box `metrics` gives, with the box's top-left corner at (`x`, `y`) of
  // the atlas. Returns 0 when it is there now, else a ticket that TakeArrived hands back once it
  // is (a font engine that draws off the frame).
  virtual int Draw(char32_t character, int pixelSize, FontWeight weight, const GlyphMetrics& metrics, int x, int y) = 0;
  // Into `tickets`, the glyphs that arrived in the atlas since the last call; never one asked for
  // before the atlas was last cleared.
  virtual void TakeArrived(std::vector<int>& tickets) { tickets.clear(); }
  // Clears the atlas picture, all but the solid block in its top-left corner.
  virtual void ClearAtlas() = 0;
};

}  // namespace app
