/*
 * Serves text layout and glyph drawing from two separate stores: measures taken once at the
 * reference size and scaled, and places in the picture for each exact size. Place works out a box
 * from the measures, reserves room on a shelf and asks the source to draw there. If the source
 * answers with a ticket, the glyph stays hidden from Find and FindNear until CollectArrived sees
 * that ticket. Reset drops places, tickets and shelves together but keeps the measures.
 */
#include "app/draw/GlyphAtlas.h"

#include <cmath>

namespace app {
namespace {

// Between boxes, so a sampled edge never reads its neighbour.
constexpr int kGap = 1;
// A shelf takes boxes up to this much shorter than itself before a new one is opened.
constexpr float kShelfSlack = 0.7f;
// Text of every size and language measured over a long session stays bounded.
constexpr std::size_t kMaxKeptMeasures = 16384;

}  // namespace

// Keeps a reference to the source, which must outlive the atlas. Reset sets up the first shelf and
// already calls the source.
GlyphAtlas::GlyphAtlas(GlyphSource& source, int width, int height) : source_(source), width_(width), height_(height) {
  Reset();
}

std::uint64_t GlyphAtlas::Key(char32_t character, int size, FontWeight weight) {
  // The character takes the low 21 bits, enough for any Unicode code point, the size the next 16
  // and bold bit 37, so the fields cannot overlap. 'A' (65) at size 16 gives 16 * 2097152 + 65 =
  // 33554497.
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

const GlyphMetrics& GlyphAtlas::Reference(char32_t character, FontWeight weight) {
  const std::uint64_t key = Key(character, kReferenceSize, weight);
  auto it = references_.find(key);
  if (it == references_.end()) {
    // Dropping the measures costs only measuring again. It also ends the life of references
    // returned earlier, so a caller must finish with one before asking for another character.
    if (references_.size() >= kMaxKeptMeasures) references_.clear();
    it = references_.emplace(key, source_.Measure(character, kReferenceSize, weight)).first;
  }
  return it->second;
}

float GlyphAtlas::Advance(char32_t character, float pixelSize, FontWeight weight) {
  return Reference(character, weight).advance * pixelSize / static_cast<float>(kReferenceSize);
}

GlyphMetrics GlyphAtlas::Box(char32_t character, int size, FontWeight weight) {
  const GlyphMetrics& reference = Reference(character, weight);
  const float scale = static_cast<float>(size) / static_cast<float>(kReferenceSize);
  GlyphMetrics box{reference.advance * scale, 0, 0, 0, 0};
  // A glyph with nothing to draw, such as a space, keeps its advance but gets an empty box, which
  // Place takes as needing no room.
  if (reference.width <= 0 || reference.height <= 0) return box;
  // Outward to whole pixels, then one more: a glyph drawn small is not exactly its big one scaled.
  box.left = static_cast<int>(std::floor(static_cast<float>(reference.left) * scale)) - 1;
  box.top = static_cast<int>(std::floor(static_cast<float>(reference.top) * scale)) - 1;
  // The right edge is rounded first and the left subtracted after. A reference left of 4 and width
  // of 30 at size 16 spans 1 to 8.5, so the box runs from 0 to 10.
  box.width = static_cast<int>(std::ceil(static_cast<float>(reference.left + reference.width) * scale)) + 1 - box.left;
  box.height = static_cast<int>(std::ceil(static_cast<float>(reference.top + reference.height) * scale)) + 1 - box.top;
  return box;
}

bool GlyphAtlas::Fits(char32_t character, int size, FontWeight weight) { return Fits(Box(character, size, weight)); }

bool GlyphAtlas::Fits(const GlyphMetrics& box) const {
  // Leaves out the strip holding the solid block, so a box that passes has room on a new shelf
  // after a Reset. In a 256 by 256 atlas the limit is 255 wide and 250 high.
  return box.width + kGap <= width_ && box.height + kGap <= height_ - kSolidBlock - kGap;
}

const GlyphAtlas::Placed* GlyphAtlas::Find(char32_t character, int size, FontWeight weight) const {
  auto it = placed_.find(Key(character, size, weight));
  // A glyph still being drawn counts as absent here, while Has reports it as present.
  return it == placed_.end() || !it->second.ready ? nullptr : &it->second;
}

bool GlyphAtlas::Has(char32_t character, int size, FontWeight weight) const {
  return placed_.count(Key(character, size, weight)) > 0;
}

const GlyphAtlas::Placed* GlyphAtlas::FindNear(char32_t character, int size, int reach, FontWeight weight) const {
  for (int d = 0; d <= reach; ++d) {
    // Size 20 with a reach of 2 tries 20, 21, 19, 22, 18. The check below keeps sizes above zero.
    if (const Placed* bigger = Find(character, size + d, weight)) return bigger;
    if (const Placed* smaller = size - d > 0 ? Find(character, size - d, weight) : nullptr) return smaller;
  }
  return nullptr;
}

const GlyphAtlas::Placed* GlyphAtlas::Place(char32_t character, int size, FontWeight weight) {
  const std::uint64_t key = Key(character, size, weight);
  // A glyph still on its way is returned too, so it is not requested twice; the caller has to look
  // at ready.
  if (auto it = placed_.find(key); it != placed_.end()) return &it->second;
  const GlyphMetrics box = Box(character, size, weight);
  Placed placed{box, size, 0, 0};
  if (box.width > 0 && box.height > 0) {
    // Fits must come first because FindRoom does not check the width for a new shelf. On failure
    // nothing is stored, so the same glyph can be tried again after a Reset.
    if (!Fits(box) || !FindRoom(box.width, box.height, placed.x, placed.y)) return nullptr;
    const int ticket = source_.Draw(character, size, weight, box, placed.x, placed.y);
    // Zero means the glyph is ready at once; any other ticket is remembered until it arrives.
    if (ticket != 0) {
      placed.ready = false;
      pending_[ticket] = key;
    }
  }
  // The map does not move its elements as it grows, so this pointer stays good until Reset.
  return &placed_.emplace(key, placed).first->second;
}

void GlyphAtlas::CollectArrived() {
  if (pending_.empty()) return;
  source_.TakeArrived(arrived_);
  for (int ticket : arrived_) {
    auto it = pending_.find(ticket);
    // Reset empties pending_, so a ticket from before it may arrive unknown and is passed over.
    if (it == pending_.end()) continue;
    if (auto glyph = placed_.find(it->second); glyph != placed_.end()) glyph->second.ready = true;
    pending_.erase(it);
  }
}

bool GlyphAtlas::FindRoom(int w, int h, int& x, int& y) {
  for (Shelf& shelf : shelves_) {
    // A shelf 20 high takes boxes from 14 to 20 high; a box of 13 would waste too much of it and
    // looks further.
    const bool tallEnough =
        h <= shelf.height && static_cast<float>(h) >= kShelfSlack * static_cast<float>(shelf.height);
    if (tallEnough && shelf.nextX + w <= width_) {
      x = shelf.nextX;
      y = shelf.y;
      shelf.nextX += w + kGap;
      return true;
    }
  }
  // Shelves are stacked downward and their heights stay fixed once opened. A failure changes
  // nothing.
  if (nextShelfY_ + h > height_) return false;
  shelves_.push_back({nextShelfY_, h, w + kGap});
  x = 0;
  y = nextShelfY_;
  nextShelfY_ += h + kGap;
  return true;
}

void GlyphAtlas::Reset() {
  placed_.clear();
  pending_.clear();
  shelves_.clear();
  // The first shelf starts beside the solid block.
  shelves_.push_back({0, kSolidBlock, kSolidBlock + kGap});
  // Below the block and its gap, at y = 5. Pointers from Find, FindNear and Place are dead from
  // here on.
  nextShelfY_ = kSolidBlock + kGap;
  source_.ClearAtlas();
}

}  // namespace app
