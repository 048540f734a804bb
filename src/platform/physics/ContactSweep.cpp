#include "platform/physics/ContactSweep.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kMinCell = 0.5f;

}  // namespace

void ContactSweep::Bin() {
  float lowX = bodies_.front().fatMin.x, lowZ = bodies_.front().fatMin.z;
  float highX = lowX, highZ = lowZ;
  extents_.clear();
  for (const Body& b : bodies_) {
    lowX = std::min(lowX, b.fatMin.x);
    lowZ = std::min(lowZ, b.fatMin.z);
    highX = std::max(highX, b.fatMin.x);
    highZ = std::max(highZ, b.fatMin.z);
    extents_.push_back(std::max(b.fatMax.x - b.fatMin.x, b.fatMax.z - b.fatMin.z));
  }
  // Cells as large as the largest box short of the outliers (past four times the median: a
  // boss, a long prop), which are tested against every body instead. Two boxes that fit a cell
  // and touch have their low corners at most one cell apart on each axis. A crowd spread
  // absurdly wide gets larger cells rather than a huge empty grid.
  const auto middle = extents_.begin() + static_cast<std::ptrdiff_t>(extents_.size() / 2);
  std::nth_element(extents_.begin(), middle, extents_.end());
  const float outlier = 4.0f * *middle;
  cell_ = kMinCell;
  for (const float e : extents_) {
    if (e <= outlier) cell_ = std::max(cell_, e);
  }
  if (!std::isfinite(cell_)) cell_ = 1e30f;
  const long limit = 4L * static_cast<long>(bodies_.size()) + 16;
  const auto along = [this](float span) { return static_cast<int>(std::min(std::max(span, 0.0f) / cell_, 1e6f)) + 1; };
  while (static_cast<long>(along(highX - lowX)) * along(highZ - lowZ) > limit) cell_ *= 2.0f;
  originX_ = lowX;
  originZ_ = lowZ;
  cellsX_ = along(highX - lowX);
  cellsZ_ = along(highZ - lowZ);
  const size_t cells = static_cast<size_t>(cellsX_) * static_cast<size_t>(cellsZ_);
  cellStart_.assign(cells + 1, 0);
  cellOf_.resize(bodies_.size());
  large_.clear();
  for (size_t i = 0; i < bodies_.size(); ++i) {
    const Body& b = bodies_[i];
    if (!(b.fatMax.x - b.fatMin.x <= cell_ && b.fatMax.z - b.fatMin.z <= cell_)) {
      large_.push_back(static_cast<int>(i));
      cellOf_[i] = -1;
      continue;
    }
    const int x = std::clamp(static_cast<int>((b.fatMin.x - originX_) / cell_), 0, cellsX_ - 1);
    const int z = std::clamp(static_cast<int>((b.fatMin.z - originZ_) / cell_), 0, cellsZ_ - 1);
    cellOf_[i] = z * cellsX_ + x;
    ++cellStart_[static_cast<size_t>(cellOf_[i]) + 1];
  }
  for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  // Copied in cell order, so a sweep reads its cells' bodies from contiguous memory.
  binned_.resize(static_cast<size_t>(cellStart_[cells]));
  fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < bodies_.size(); ++i) {
    if (cellOf_[i] < 0) continue;
    binned_[static_cast<size_t>(fill_[static_cast<size_t>(cellOf_[i])]++)] = bodies_[i];
  }
}

inline void ContactSweep::Test(const Body& a, const Body& b, std::vector<std::pair<int, int>>& out) {
  if (a.owner == b.owner || (a.contactLayers & b.layerBit) == 0 || (b.contactLayers & a.layerBit) == 0) return;
  // The lower serial's exact box against the other's grown one.
  const Body& low = a.serial < b.serial ? a : b;
  const Body& high = a.serial < b.serial ? b : a;
  if (low.min.x <= high.fatMax.x && low.max.x >= high.fatMin.x && low.min.y <= high.fatMax.y &&
      low.max.y >= high.fatMin.y && low.min.z <= high.fatMax.z && low.max.z >= high.fatMin.z) {
    out.emplace_back(low.slot, high.slot);
  }
}

void ContactSweep::SortByFirstThenSecond(std::vector<std::pair<int, int>>& pairs) {
  // A counting sort on the first slot, then each slot's few partners in order: a crowd makes
  // thousands of pairs a step, each slot only a handful.
  int top = 0;
  for (const auto& p : pairs) top = std::max(top, p.first);
  bucketStart_.assign(static_cast<size_t>(top) + 2, 0);
  for (const auto& p : pairs) ++bucketStart_[static_cast<size_t>(p.first) + 1];
  for (size_t b = 1; b < bucketStart_.size(); ++b) bucketStart_[b] += bucketStart_[b - 1];
  sorted_.resize(pairs.size());
  fill_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
  for (const auto& p : pairs) sorted_[static_cast<size_t>(fill_[static_cast<size_t>(p.first)]++)] = p;
  for (size_t b = 0; b + 1 < bucketStart_.size(); ++b) {
    std::sort(sorted_.begin() + bucketStart_[b], sorted_.begin() + bucketStart_[b + 1]);
  }
  pairs.swap(sorted_);
}

void ContactSweep::Pairs(std::vector<std::pair<int, int>>& out) {
  out.clear();
  if (bodies_.size() < 2) return;
  Bin();
  // Each cell against itself and the four neighbours ahead of it (right, and the row above),
  // so each pair of cells is swept once.
  constexpr int kAhead[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  for (int cz = 0; cz < cellsZ_; ++cz) {
    for (int cx = 0; cx < cellsX_; ++cx) {
      const size_t cell = static_cast<size_t>(cz * cellsX_ + cx);
      for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const Body& a = binned_[static_cast<size_t>(k)];
        for (int m = k + 1; m < cellStart_[cell + 1]; ++m) Test(a, binned_[static_cast<size_t>(m)], out);
        for (const auto& [dx, dz] : kAhead) {
          const int x = cx + dx, z = cz + dz;
          if (x < 0 || x >= cellsX_ || z >= cellsZ_) continue;
          const size_t other = static_cast<size_t>(z * cellsX_ + x);
          for (int m = cellStart_[other]; m < cellStart_[other + 1]; ++m) Test(a, binned_[static_cast<size_t>(m)], out);
        }
      }
    }
  }
  // The large ones against everybody, each pair once.
  for (size_t n = 0; n < large_.size(); ++n) {
    const Body& a = bodies_[static_cast<size_t>(large_[n])];
    for (const Body& b : binned_) Test(a, b, out);
    for (size_t m = n + 1; m < large_.size(); ++m) Test(a, bodies_[static_cast<size_t>(large_[m])], out);
  }
  SortByFirstThenSecond(out);
}

}  // namespace platform
