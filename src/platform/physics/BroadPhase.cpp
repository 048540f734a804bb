#include "platform/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kMinCell = 0.5f;
constexpr int kMaxCellsPerBox = 32;  // more than this and the box goes to the large list

bool Touches(const Vector3& aMin, const Vector3& aMax, const Vector3& bMin, const Vector3& bMax) {
  return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
         aMax.z >= bMin.z;
}

// Clamped in float first: the bounds of an endless ray are infinite.
int CellIndex(float v, float origin, float size, int count) {
  const float cell = (v - origin) / size;
  if (!(cell > 0.0f)) return 0;
  if (cell >= static_cast<float>(count - 1)) return count - 1;
  return static_cast<int>(cell);
}

}  // namespace

void BroadPhase::Set(int slot, const Bounds& bounds) {
  if (slot >= static_cast<int>(entries_.size())) entries_.resize(static_cast<size_t>(slot) + 1);
  Entry& e = entries_[static_cast<size_t>(slot)];
  e.min = bounds.min();
  e.max = bounds.max();
  e.live = true;
  if (!e.loose) {
    e.loose = true;
    loose_.push_back(slot);
  }
}

void BroadPhase::Remove(int slot) {
  if (slot < 0 || slot >= static_cast<int>(entries_.size())) return;
  entries_[static_cast<size_t>(slot)].live = false;
}

BroadPhase::CellRange BroadPhase::Cells(const Vector3& min, const Vector3& max) const {
  return {CellIndex(min.x, originX_, cellSize_, cellsX_), CellIndex(max.x, originX_, cellSize_, cellsX_),
          CellIndex(min.z, originZ_, cellSize_, cellsZ_), CellIndex(max.z, originZ_, cellSize_, cellsZ_)};
}

void BroadPhase::Rebuild() {
  loose_.clear();
  large_.clear();
  int live = 0;
  int placed = 0;
  float lowX = 0.0f, highX = 0.0f, lowZ = 0.0f, highZ = 0.0f;
  for (Entry& e : entries_) {
    e.loose = false;
    if (!e.live) continue;
    const float cx = (e.min.x + e.max.x) * 0.5f;
    const float cz = (e.min.z + e.max.z) * 0.5f;
    ++live;
    if (!std::isfinite(cx) || !std::isfinite(cz)) continue;  // clamped into the edge cells
    if (++placed == 1) {
      lowX = highX = cx;
      lowZ = highZ = cz;
    } else {
      lowX = std::min(lowX, cx);
      highX = std::max(highX, cx);
      lowZ = std::min(lowZ, cz);
      highZ = std::max(highZ, cz);
    }
  }
  // Cells about twice the mean spacing keep a handful of boxes each; cap the cell count to the
  // number of boxes so a sparse, wide scene does not allocate a huge empty grid.
  constexpr float kMaxSpan = 1e12f;  // objects flung absurdly far away still end in a sane grid
  const float width = std::clamp(highX - lowX, kMinCell, kMaxSpan);
  const float depth = std::clamp(highZ - lowZ, kMinCell, kMaxSpan);
  cellSize_ = std::max(kMinCell, 2.0f * std::sqrt(width * depth / static_cast<float>(std::max(live, 1))));
  const auto cellsAlong = [this](float span) {
    return static_cast<int>(std::min(span / cellSize_, 1e6f)) + 1;
  };
  while (static_cast<long>(cellsAlong(width)) * cellsAlong(depth) > 4L * live + 16) cellSize_ *= 2.0f;
  originX_ = lowX;
  originZ_ = lowZ;
  cellsX_ = cellsAlong(width);
  cellsZ_ = cellsAlong(depth);

  const size_t cellCount = static_cast<size_t>(cellsX_) * static_cast<size_t>(cellsZ_);
  cellStart_.assign(cellCount + 1, 0);
  const auto forEachCell = [this](const Entry& e, auto&& fn) {
    const CellRange r = Cells(e.min, e.max);
    for (int z = r.z0; z <= r.z1; ++z) {
      for (int x = r.x0; x <= r.x1; ++x) fn(static_cast<size_t>(z) * static_cast<size_t>(cellsX_) + x);
    }
  };
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (!e.live) continue;
    const CellRange r = Cells(e.min, e.max);
    if ((r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) > kMaxCellsPerBox) {
      large_.push_back(static_cast<int>(i));
      continue;
    }
    forEachCell(e, [this](size_t cell) { ++cellStart_[cell + 1]; });
  }
  for (size_t c = 0; c < cellCount; ++c) cellStart_[c + 1] += cellStart_[c];
  cellSlots_.resize(static_cast<size_t>(cellStart_[cellCount]));
  std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
  size_t nextLarge = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (!e.live) continue;
    if (nextLarge < large_.size() && large_[nextLarge] == static_cast<int>(i)) {
      ++nextLarge;
      continue;
    }
    forEachCell(e, [&](size_t cell) { cellSlots_[static_cast<size_t>(fill[cell]++)] = static_cast<int>(i); });
  }
}

void BroadPhase::Visit(int slot, const Vector3& min, const Vector3& max, std::vector<int>& out) {
  Entry& e = entries_[static_cast<size_t>(slot)];
  if (!e.live || e.mark == stamp_) return;
  e.mark = stamp_;
  if (Touches(e.min, e.max, min, max)) out.push_back(slot);
}

void BroadPhase::Query(const Vector3& min, const Vector3& max, std::vector<int>& out) {
  if (++stamp_ == 0) {
    for (Entry& e : entries_) e.mark = 0;
    stamp_ = 1;
  }
  if (cellsX_ > 0 && cellsZ_ > 0) {
    const CellRange r = Cells(min, max);
    for (int z = r.z0; z <= r.z1; ++z) {
      const size_t row = static_cast<size_t>(z) * static_cast<size_t>(cellsX_);
      for (int x = r.x0; x <= r.x1; ++x) {
        const size_t cell = row + static_cast<size_t>(x);
        for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
          Visit(cellSlots_[static_cast<size_t>(k)], min, max, out);
        }
      }
    }
  }
  for (int slot : large_) Visit(slot, min, max, out);
  for (int slot : loose_) Visit(slot, min, max, out);
}

}  // namespace platform
