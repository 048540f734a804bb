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
  float largest = kMinCell;
  for (const Body& b : bodies_) {
    lowX = std::min(lowX, b.fatMin.x);
    lowZ = std::min(lowZ, b.fatMin.z);
    highX = std::max(highX, b.fatMin.x);
    highZ = std::max(highZ, b.fatMin.z);
    largest = std::max({largest, b.fatMax.x - b.fatMin.x, b.fatMax.z - b.fatMin.z});
  }
  // Grown boxes binned by their low corner: two that touch are at most one cell apart on each
  // axis, as long as no box is larger than a cell. A crowd spread absurdly wide gets larger cells
  // rather than a huge empty grid.
  const long limit = 4L * static_cast<long>(bodies_.size()) + 16;
  cell_ = std::isfinite(largest) ? largest : 1e30f;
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
  for (size_t i = 0; i < bodies_.size(); ++i) {
    const int x = std::clamp(static_cast<int>((bodies_[i].fatMin.x - originX_) / cell_), 0, cellsX_ - 1);
    const int z = std::clamp(static_cast<int>((bodies_[i].fatMin.z - originZ_) / cell_), 0, cellsZ_ - 1);
    cellOf_[i] = z * cellsX_ + x;
    ++cellStart_[static_cast<size_t>(cellOf_[i]) + 1];
  }
  for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  order_.resize(bodies_.size());
  fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < bodies_.size(); ++i) {
    order_[static_cast<size_t>(fill_[static_cast<size_t>(cellOf_[i])]++)] = static_cast<int>(i);
  }
}

void ContactSweep::Pairs(std::vector<std::pair<int, int>>& out) {
  out.clear();
  if (bodies_.size() < 2) return;
  Bin();
  for (size_t i = 0; i < bodies_.size(); ++i) {
    const Body& a = bodies_[i];
    const int cx = cellOf_[i] % cellsX_;
    const int cz = cellOf_[i] / cellsX_;
    for (int z = std::max(cz - 1, 0); z <= std::min(cz + 1, cellsZ_ - 1); ++z) {
      for (int x = std::max(cx - 1, 0); x <= std::min(cx + 1, cellsX_ - 1); ++x) {
        const size_t cell = static_cast<size_t>(z * cellsX_ + x);
        for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
          const int j = order_[static_cast<size_t>(k)];
          if (j <= static_cast<int>(i)) continue;  // each pair once, by its first body
          const Body& b = bodies_[static_cast<size_t>(j)];
          if (a.owner == b.owner || (a.contactLayers & b.layerBit) == 0 || (b.contactLayers & a.layerBit) == 0) continue;
          // The lower serial's exact box against the other's grown one.
          const Body& low = a.serial < b.serial ? a : b;
          const Body& high = a.serial < b.serial ? b : a;
          if (low.min.x <= high.fatMax.x && low.max.x >= high.fatMin.x && low.min.y <= high.fatMax.y &&
              low.max.y >= high.fatMin.y && low.min.z <= high.fatMax.z && low.max.z >= high.fatMin.z) {
            out.emplace_back(low.slot, high.slot);
          }
        }
      }
    }
  }
  std::sort(out.begin(), out.end());
}

}  // namespace platform
