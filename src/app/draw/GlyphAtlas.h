#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/draw/GlyphSource.h"

namespace app {

// Glyphs packed into one picture, shelf by shelf, as a source draws them: text becomes a quad a
// glyph. The top-left corner holds a solid block, so shapes can be drawn from the same picture.
// Each character is measured once, at a reference size: layout scales its advance and the line
// height, and a glyph's box at another size is its reference box scaled with a pixel to spare
// each side, so a new size costs the font engine nothing but drawing the glyphs. A full atlas
// that starts over keeps the measures. A source that draws later leaves a glyph placed but not
// yet ready until it arrives.
class GlyphAtlas {
 public:
  struct Placed {
    GlyphMetrics metrics;  // at the size it was drawn
    int size = 0;
    int x = 0;  // the box's top-left corner in the atlas
    int y = 0;
    bool ready = true;  // false while the source is still drawing it
  };
  // Side of the solid block; its centre is opaque however the picture is sampled.
  static constexpr int kSolidBlock = 4;
  // Advances and line heights are measured at this size.
  static constexpr int kReferenceSize = 64;

  GlyphAtlas(GlyphSource& source, int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  LineMetrics Line(float pixelSize, FontWeight weight);
  float Advance(char32_t character, float pixelSize, FontWeight weight);
  // The glyph ready at exactly `size`, or null.
  const Placed* Find(char32_t character, int size, FontWeight weight) const;
  // The glyph ready at the size nearest `size` within `reach` pixels of it (a bigger one when two
  // are as near), or null.
  const Placed* FindNear(char32_t character, int size, int reach, FontWeight weight) const;
  // Whether the glyph has a place at `size`, ready or on its way.
  bool Has(char32_t character, int size, FontWeight weight) const;
  // The glyph's place at exactly `size`, asked of the source on first use (it may not be ready
  // yet); null when there is no room left for it (after a Reset there is, unless the glyph is
  // bigger than the whole atlas, which Fits says).
  const Placed* Place(char32_t character, int size, FontWeight weight);
  bool Fits(char32_t character, int size, FontWeight weight);
  // Marks the glyphs the source has finished since the last call ready.
  void CollectArrived();
  // Forgets every place and clears the picture. Quads that use the old places must be drawn first.
  void Reset();
  std::size_t placedCount() const { return placed_.size(); }

  static std::uint64_t Key(char32_t character, int size, FontWeight weight);

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int nextX = 0;
  };
  // The character measured at the reference size, once.
  const GlyphMetrics& Reference(char32_t character, FontWeight weight);
  // The reference box scaled to `size`, a pixel to spare each side: drawing needs it, layout
  // does not.
  GlyphMetrics Box(char32_t character, int size, FontWeight weight);
  bool Fits(const GlyphMetrics& box) const;
  // Where a box of this size goes, or false when no shelf has room and no new one fits.
  bool FindRoom(int w, int h, int& x, int& y);

  GlyphSource& source_;
  int width_;
  int height_;
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  std::unordered_map<std::uint64_t, GlyphMetrics> references_;
  std::unordered_map<std::uint64_t, Placed> placed_;
  std::unordered_map<int, std::uint64_t> pending_;  // the source's ticket -> the glyph's key
  std::vector<int> arrived_;
  std::unordered_map<std::uint64_t, LineMetrics> lines_;  // at the reference size
};

}  // namespace app
