#pragma once
#include "app/desktop/GlyphSource.h"

namespace app {

// Glyphs from the browser's font engine in the bundled DejaVu Sans, drawn into the page's atlas
// picture (a 2D canvas the page uploads to the GPU when it changed).
class BrowserGlyphSource : public GlyphSource {
 public:
  LineMetrics Line(int pixelSize, FontWeight weight) override;
  GlyphMetrics Measure(char32_t character, int pixelSize, FontWeight weight) override;
  void Draw(char32_t character, int pixelSize, FontWeight weight, const GlyphMetrics& metrics, int x, int y) override;
  void ClearAtlas() override;
};

}  // namespace app
