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
  const auto along = [this](float span) {
    return static_cast<int>(std::min(std::max(span, 0.0f) / cell_, 1e6f)) + 1;
  };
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
  order_.resize(static_cast<size_t>(cellStart_[cells]));
  fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < bodies_.size(); ++i) {
    if (cellOf_[i] < 0) continue;
    order_[static_cast<size_t>(fill_[static_cast<size_t>(cellOf_[i])]++)] = static_cast<int>(i);
  }
}

inline void ContactSweep::Test(int i, int j, std::vector<std::pair<int, int>>& out) const {
  const Body& a = bodies_[static_cast<size_t>(i)];
  const Body& b = bodies_[static_cast<size_t>(j)];
  if (a.owner == b.owner || (a.contactLayers & b.layerBit) == 0 || (b.contactLayers & a.layerBit) == 0) return;
  // The lower serial's exact box against the other's grown one.
  const Body& low = a.serial < b.serial ? a : b;
  const Body& high = a.serial < b.serial ? b : a;
  if (low.min.x <= high.fatMax.x && low.max.x >= high.fatMin.x && low.min.y <= high.fatMax.y &&
      low.max.y >= high.fatMin.y && low.min.z <= high.fatMax.z && low.max.z >= high.fatMin.z) {
    out.emplace_back(low.slot, high.slot);
  }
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
        const int i = order_[static_cast<size_t>(k)];
        for (int m = k + 1; m < cellStart_[cell + 1]; ++m) Test(i, order_[static_cast<size_t>(m)], out);
        for (const auto& [dx, dz] : kAhead) {
          const int x = cx + dx, z = cz + dz;
          if (x < 0 || x >= cellsX_ || z >= cellsZ_) continue;
          const size_t other = static_cast<size_t>(z * cellsX_ + x);
          for (int m = cellStart_[other]; m < cellStart_[other + 1]; ++m) Test(i, order_[static_cast<size_t>(m)], out);
        }
      }
    }
  }
  // The large ones against everybody, each pair once.
  for (const int i : large_) {
    for (size_t j = 0; j < bodies_.size(); ++j) {
      if (cellOf_[j] >= 0 || static_cast<int>(j) > i) Test(i, static_cast<int>(j), out);
    }
  }
  std::sort(out.begin(), out.end());
}

}  // namespace platform
