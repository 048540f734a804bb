/*
 * Passes glyph requests on to the page's script functions and reshapes their raw arrays into the
 * metrics the callers use. Nothing is stored between calls: the metrics that Draw places a glyph
 * by come from its caller, and tickets for glyphs that have arrived are collected separately
 * through TakeArrived.
 */
#include "app/web/BrowserGlyphSource.h"

#include <cmath>

namespace app {

extern "C" {
// In library_rumblerow.js.
void rr_glyph_line(int pixelSize, int bold, float* out);
void rr_glyph_measure(int character, int pixelSize, int bold, float* out);
int rr_glyph_draw(int character, int pixelSize, int bold, int left, int top, int width, int height, int x, int y);
int rr_glyph_take_arrived(int* tickets, int most);
void rr_glyph_clear();
}

namespace {

int Bold(FontWeight weight) { return weight == FontWeight::Bold ? 1 : 0; }

}  // namespace

LineMetrics BrowserGlyphSource::Line(int pixelSize, FontWeight weight) {
  float out[2] = {0.0f, 0.0f};
  rr_glyph_line(pixelSize, Bold(weight), out);
  return {out[0], out[1]};
}

GlyphMetrics BrowserGlyphSource::Measure(char32_t character, int pixelSize, FontWeight weight) {
  float out[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  rr_glyph_measure(static_cast<int>(character), pixelSize, Bold(weight), out);
  // Rounds to the nearest whole pixel, so a 6.9999 from the page becomes 7 where a plain cast
  // would give 6.
  auto whole = [](float v) { return static_cast<int>(std::lround(v)); };
  return {out[0], whole(out[1]), whole(out[2]), whole(out[3]), whole(out[4])};
}

int BrowserGlyphSource::Draw(char32_t character, int pixelSize, FontWeight weight, const GlyphMetrics& metrics, int x,
                             int y) {
  return rr_glyph_draw(static_cast<int>(character), pixelSize, Bold(weight), metrics.left, metrics.top, metrics.width,
                       metrics.height, x, y);
}

// Replaces what the vector held. A full batch may mean more are waiting, so it asks again until
// one comes back short: 70 waiting tickets arrive as 64 and then 6, while exactly 64 take a second
// call that returns 0.
void BrowserGlyphSource::TakeArrived(std::vector<int>& tickets) {
  constexpr int kAtATime = 64;
  tickets.clear();
  int taken = kAtATime;
  while (taken == kAtATime) {
    const std::size_t start = tickets.size();
    tickets.resize(start + kAtATime);
    taken = rr_glyph_take_arrived(tickets.data() + start, kAtATime);
    tickets.resize(start + static_cast<std::size_t>(taken));
  }
}

void BrowserGlyphSource::ClearAtlas() { rr_glyph_clear(); }

}  // namespace app
