#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/desktop/GlyphSource.h"

namespace app {

// Glyphs packed into one picture, shelf by shelf, as a source draws them: text becomes a quad a
// glyph. The top-left corner holds a solid block, so shapes can be drawn from the same picture.
// Layout reads advances and line heights measured once at a reference size and scaled, so text at
// a new size costs no call to the font engine until one of its glyphs is drawn; a full atlas that
// starts over keeps them.
class GlyphAtlas {
 public:
  struct Placed {
    GlyphMetrics metrics;  // at the size it was drawn
    int size = 0;
    int x = 0;  // the box's top-left corner in the atlas
    int y = 0;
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
  // The glyph drawn at exactly `size`, or null.
  const Placed* Find(char32_t character, int size, FontWeight weight) const;
  // The glyph drawn at the size nearest `size` within `reach` pixels of it (a bigger one when two
  // are as near), or null.
  const Placed* FindNear(char32_t character, int size, int reach, FontWeight weight) const;
  // The glyph at exactly `size`, drawn there on first use; null when there is no room left for it
  // (after a Reset there is, unless the glyph is bigger than the whole atlas, which Fits says).
  const Placed* Place(char32_t character, int size, FontWeight weight);
  bool Fits(char32_t character, int size, FontWeight weight);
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
  // The exact box, measured once per glyph and size: drawing needs it, layout does not.
  GlyphMetrics Box(char32_t character, int size, FontWeight weight);
  // Where a box of this size goes, or false when no shelf has room and no new one fits.
  bool FindRoom(int w, int h, int& x, int& y);

  GlyphSource& source_;
  int width_;
  int height_;
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  std::unordered_map<std::uint64_t, float> advances_;  // at the reference size
  std::unordered_map<std::uint64_t, GlyphMetrics> boxes_;
  std::unordered_map<std::uint64_t, Placed> placed_;
  std::unordered_map<std::uint64_t, LineMetrics> lines_;  // at the reference size
};

}  // namespace app
