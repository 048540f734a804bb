#pragma once
#include "app/draw/GlyphSource.h"

namespace app {

// Glyphs from the browser's font engine in the bundled DejaVu Sans, put into the page's atlas
// texture. Measuring happens here and now; drawing, once the page's glyph worker is up, happens
// in the worker, off the frame, and arrives a frame or two later (a phone's font engine takes
// milliseconds a glyph). Until then, or in a browser without one, glyphs are drawn here.
class BrowserGlyphSource final : public GlyphSource {
 public:
  LineMetrics Line(int pixelSize, FontWeight weight) override;
  GlyphMetrics Measure(char32_t character, int pixelSize, FontWeight weight) override;
  int Draw(char32_t character, int pixelSize, FontWeight weight, const GlyphMetrics& metrics, int x, int y) override;
  void TakeArrived(std::vector<int>& tickets) override;
  void ClearAtlas() override;
};

}  // namespace app
