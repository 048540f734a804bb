#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/desktop/GlyphSource.h"

namespace app {

// Glyphs packed into one picture, shelf by shelf, as a source draws them: text becomes a quad a
// glyph. The top-left corner holds a solid block, so shapes can be drawn from the same picture.
// Measures are kept apart from places: measuring draws nothing, and a full atlas that starts
// over keeps them.
class GlyphAtlas {
 public:
  struct Placed {
    GlyphMetrics metrics;
    int x = 0;  // the box's top-left corner in the atlas
    int y = 0;
  };
  // Side of the solid block; its centre is opaque however the picture is sampled.
  static constexpr int kSolidBlock = 4;

  GlyphAtlas(GlyphSource& source, int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  LineMetrics Line(int pixelSize, FontWeight weight);
  GlyphMetrics Metrics(char32_t character, int pixelSize, FontWeight weight);
  // The glyph's place, drawn there on first use; nullptr when there is no room left for it (after
  // a Reset there is, unless the glyph is bigger than the whole atlas).
  const Placed* Place(char32_t character, int pixelSize, FontWeight weight);
  // Forgets every place and clears the picture. Quads that use the old places must be drawn first.
  void Reset();
  bool Fits(const GlyphMetrics& metrics) const;
  std::size_t placedCount() const { return placed_.size(); }

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int nextX = 0;
  };
  static std::uint64_t Key(char32_t character, int pixelSize, FontWeight weight);
  // Where a box of this size goes, or false when no shelf has room and no new one fits.
  bool FindRoom(int w, int h, int& x, int& y);

  GlyphSource& source_;
  int width_;
  int height_;
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  std::unordered_map<std::uint64_t, GlyphMetrics> metrics_;
  std::unordered_map<std::uint64_t, Placed> placed_;
  std::unordered_map<std::uint64_t, LineMetrics> lines_;
};

}  // namespace app
