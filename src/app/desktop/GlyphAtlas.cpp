/*
 * Caches glyph measurements and hands out places in a shared picture. Place is the path that
 * draws: it looks for an existing entry, takes the exact box from Box, reserves space through
 * FindRoom and has the source draw there. Line and Advance serve layout from separate caches and
 * touch no places. When Place returns null, the caller can Reset and try again, which drops the
 * places but keeps the measurements.
 */
#include "app/desktop/GlyphAtlas.h"

namespace app {
namespace {

// Between boxes, so a sampled edge never reads its neighbour.
constexpr int kGap = 1;
// A shelf takes boxes up to this much shorter than itself before a new one is opened.
constexpr float kShelfSlack = 0.7f;
// Text of every size and language measured over a long session stays bounded.
constexpr std::size_t kMaxKeptMeasures = 16384;

}  // namespace

// The source is held by reference and must outlive the atlas. Reset calls it at once, so it has to
// be ready for ClearAtlas by now.
GlyphAtlas::GlyphAtlas(GlyphSource& source, int width, int height) : source_(source), width_(width), height_(height) {
  Reset();
}

std::uint64_t GlyphAtlas::Key(char32_t character, int size, FontWeight weight) {
  // Packs three fields without overlap: the character in bits 0 to 20, enough for all of Unicode,
  // the size in bits 21 to 36 and bold in bit 37. Sizes of 65536 and up would wrap onto smaller
  // ones.
  return static_cast<std::uint64_t>(character) | static_cast<std::uint64_t>(size & 0xffff) << 21 |
         (weight == FontWeight::Bold ? std::uint64_t{1} << 37 : 0);
}

LineMetrics GlyphAtlas::Line(float pixelSize, FontWeight weight) {
  const std::uint64_t key = Key(0, kReferenceSize, weight);
  auto it = lines_.find(key);
  if (it == lines_.end()) it = lines_.emplace(key, source_.Line(kReferenceSize, weight)).first;
  const float scale = pixelSize / static_cast<float>(kReferenceSize);
  return {it->second.ascent * scale, it->second.lineHeight * scale};
}

float GlyphAtlas::Advance(char32_t character, float pixelSize, FontWeight weight) {
  const std::uint64_t key = Key(character, kReferenceSize, weight);
  auto it = advances_.find(key);
  if (it == advances_.end()) {
    if (advances_.size() >= kMaxKeptMeasures) advances_.clear();
    it = advances_.emplace(key, source_.Measure(character, kReferenceSize, weight).advance).first;
  }
  // An advance of 40 measured at 64 becomes 10 at a pixel size of 16.
  return it->second * pixelSize / static_cast<float>(kReferenceSize);
}

GlyphMetrics GlyphAtlas::Box(char32_t character, int size, FontWeight weight) {
  const std::uint64_t key = Key(character, size, weight);
  if (auto it = boxes_.find(key); it != boxes_.end()) return it->second;
  if (boxes_.size() >= kMaxKeptMeasures) boxes_.clear();
  return boxes_.emplace(key, source_.Measure(character, size, weight)).first->second;
}

bool GlyphAtlas::Fits(char32_t character, int size, FontWeight weight) {
  const GlyphMetrics box = Box(character, size, weight);
  // Room is judged against an empty atlas, below the solid block's shelf: in a 512×512 picture a
  // box may be up to 511 wide and 506 high.
  return box.width + kGap <= width_ && box.height + kGap <= height_ - kSolidBlock - kGap;
}

const GlyphAtlas::Placed* GlyphAtlas::Find(char32_t character, int size, FontWeight weight) const {
  auto it = placed_.find(Key(character, size, weight));
  return it == placed_.end() ? nullptr : &it->second;
}

const GlyphAtlas::Placed* GlyphAtlas::FindNear(char32_t character, int size, int reach, FontWeight weight) const {
  // Searches outward: size 20 with a reach of 2 tries 20, 21, 19, 22, 18.
  for (int d = 0; d <= reach; ++d) {
    if (const Placed* bigger = Find(character, size + d, weight)) return bigger;
    if (const Placed* smaller = size - d > 0 ? Find(character, size - d, weight) : nullptr) return smaller;
  }
  return nullptr;
}

const GlyphAtlas::Placed* GlyphAtlas::Place(char32_t character, int size, FontWeight weight) {
  const std::uint64_t key = Key(character, size, weight);
  if (auto it = placed_.find(key); it != placed_.end()) return &it->second;
  const GlyphMetrics box = Box(character, size, weight);
  Placed placed{box, size, 0, 0};
  // A blank glyph such as a space takes no room and is not drawn, but is still recorded, so it
  // succeeds even in a full atlas.
  if (box.width > 0 && box.height > 0) {
    if (!Fits(character, size, weight) || !FindRoom(box.width, box.height, placed.x, placed.y)) return nullptr;
    source_.Draw(character, size, weight, box, placed.x, placed.y);
  }
  // The pointer stays valid while other glyphs are added, as unordered_map does not move its
  // elements, but Reset invalidates it.
  return &placed_.emplace(key, placed).first->second;
}

bool GlyphAtlas::FindRoom(int w, int h, int& x, int& y) {
  for (Shelf& shelf : shelves_) {
    // A shelf 20 high takes a box of 16 but refuses one of 12, which would waste too much height,
    // and one of 21, which would overlap the next shelf.
    const bool tallEnough = h <= shelf.height && static_cast<float>(h) >= kShelfSlack * static_cast<float>(shelf.height);
    if (tallEnough && shelf.nextX + w <= width_) {
      x = shelf.nextX;
      y = shelf.y;
      shelf.nextX += w + kGap;
      return true;
    }
  }
  if (nextShelfY_ + h > height_) return false;
  // A new shelf keeps the height of its first box for good, so the order in which glyphs arrive
  // shapes the packing.
  shelves_.push_back({nextShelfY_, h, w + kGap});
  x = 0;
  y = nextShelfY_;
  nextShelfY_ += h + kGap;
  return true;
}

void GlyphAtlas::Reset() {
  placed_.clear();
  shelves_.clear();
  // The first shelf starts beside the solid block.
  shelves_.push_back({0, kSolidBlock, kSolidBlock + kGap});
  nextShelfY_ = kSolidBlock + kGap;
  source_.ClearAtlas();
}

}  // namespace app
