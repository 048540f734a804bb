#include "app/desktop/GlyphAtlas.h"

namespace app {
namespace {

// Between boxes, so a sampled edge never reads its neighbour.
constexpr int kGap = 1;
// A shelf takes boxes up to this much shorter than itself before a new one is opened.
constexpr float kShelfSlack = 0.7f;
// Text of every size and language measured over a long session stays bounded.
constexpr std::size_t kMaxKeptMetrics = 16384;

}  // namespace

GlyphAtlas::GlyphAtlas(GlyphSource& source, int width, int height) : source_(source), width_(width), height_(height) {
  Reset();
}

std::uint64_t GlyphAtlas::Key(char32_t character, int pixelSize, FontWeight weight) {
  return static_cast<std::uint64_t>(character) | static_cast<std::uint64_t>(pixelSize & 0xffff) << 21 |
         (weight == FontWeight::Bold ? std::uint64_t{1} << 37 : 0);
}

LineMetrics GlyphAtlas::Line(int pixelSize, FontWeight weight) {
  const std::uint64_t key = Key(0, pixelSize, weight);
  if (auto it = lines_.find(key); it != lines_.end()) return it->second;
  const LineMetrics line = source_.Line(pixelSize, weight);
  lines_.emplace(key, line);
  return line;
}

GlyphMetrics GlyphAtlas::Metrics(char32_t character, int pixelSize, FontWeight weight) {
  const std::uint64_t key = Key(character, pixelSize, weight);
  if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
  if (metrics_.size() >= kMaxKeptMetrics) metrics_.clear();
  const GlyphMetrics metrics = source_.Measure(character, pixelSize, weight);
  metrics_.emplace(key, metrics);
  return metrics;
}

bool GlyphAtlas::Fits(const GlyphMetrics& metrics) const {
  return metrics.width + kGap <= width_ && metrics.height + kGap <= height_ - kSolidBlock - kGap;
}

const GlyphAtlas::Placed* GlyphAtlas::Place(char32_t character, int pixelSize, FontWeight weight) {
  const std::uint64_t key = Key(character, pixelSize, weight);
  if (auto it = placed_.find(key); it != placed_.end()) return &it->second;
  const GlyphMetrics metrics = Metrics(character, pixelSize, weight);
  Placed placed{metrics, 0, 0};
  if (metrics.width > 0 && metrics.height > 0) {
    if (!Fits(metrics) || !FindRoom(metrics.width, metrics.height, placed.x, placed.y)) return nullptr;
    source_.Draw(character, pixelSize, weight, metrics, placed.x, placed.y);
  }
  return &placed_.emplace(key, placed).first->second;
}

bool GlyphAtlas::FindRoom(int w, int h, int& x, int& y) {
  for (Shelf& shelf : shelves_) {
    const bool tallEnough = h <= shelf.height && static_cast<float>(h) >= kShelfSlack * static_cast<float>(shelf.height);
    if (tallEnough && shelf.nextX + w <= width_) {
      x = shelf.nextX;
      y = shelf.y;
      shelf.nextX += w + kGap;
      return true;
    }
  }
  if (nextShelfY_ + h > height_) return false;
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
