#include "platform/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kMinCell = 0.5f;
constexpr int kMaxCellsPerBox = 32;  // more than this and the box goes to the large list

// Clamped in float first: the bounds of an endless ray are infinite.
int CellIndex(float v, float origin, float size, int count) {
  const float cell = (v - origin) / size;
  // The negated test also sends NaN to cell 0, and both limits are checked before the cast because
  // converting an out-of-range float to int is undefined.
  if (!(cell > 0.0f)) return 0;
  if (cell >= static_cast<float>(count - 1)) return count - 1;
  return static_cast<int>(cell);
}

}  // namespace

void BroadPhase::Spread::Add(const Entry& e) {
  const float cx = (e.min.x + e.max.x) * 0.5f;
  const float cz = (e.min.z + e.max.z) * 0.5f;
  if (!std::isfinite(cx) || !std::isfinite(cz)) return;  // clamped into the edge cells
  const float size = (e.max.x - e.min.x) + (e.max.z - e.min.z);
  // The sum can overflow even when the centre is finite, and one infinite size would spoil the
  // group's mean.
  if (std::isfinite(size)) extent += size;
  if (++placed == 1) {
    lowX = highX = cx;
    lowZ = highZ = cz;
    return;
  }
  lowX = std::min(lowX, cx);
  highX = std::max(highX, cx);
  lowZ = std::min(lowZ, cz);
  highZ = std::max(highZ, cz);
}

void BroadPhase::Set(int slot, const Bounds& bounds, int group) {
  // Slots must not be negative. Growing the table leaves any skipped slots not live, so they are
  // ignored until set.
  if (slot >= static_cast<int>(entries_.size())) entries_.resize(static_cast<size_t>(slot) + 1);
  Entry& e = entries_[static_cast<size_t>(slot)];
  e.min = bounds.min();
  e.max = bounds.max();
  e.group = static_cast<std::uint8_t>(std::clamp(group, 0, kGroups - 1));
  e.live = true;
  // The flag keeps a slot in the loose list once, however often it is set before the next rebuild.
  if (!e.loose) {
    e.loose = true;
    loose_.push_back(slot);
  }
}

void BroadPhase::Remove(int slot) {
  if (slot < 0 || slot >= static_cast<int>(entries_.size())) return;
  // The slot stays in its cells and lists until the next rebuild; Visit passes over it because it
  // is not live.
  entries_[static_cast<size_t>(slot)].live = false;
}

BroadPhase::CellRange BroadPhase::Cells(const Grid& g, const Vector3& min, const Vector3& max) {
  // Boxes and queries are clamped by the same rule, so those beyond the grid meet in its edge
  // cells and no touching pair is missed.
  return {CellIndex(min.x, g.originX, g.cellSize, g.cellsX), CellIndex(max.x, g.originX, g.cellSize, g.cellsX),
          CellIndex(min.z, g.originZ, g.cellSize, g.cellsZ), CellIndex(max.z, g.originZ, g.cellSize, g.cellsZ)};
}

void BroadPhase::Size(Grid& grid, const Spread& spread) {
  // Cells about twice the mean spacing keep a handful of boxes each, and are never smaller
  // than the mean box, so a box lies in a few cells however tightly a crowd packs; cap the cell
  // count to the number of boxes so a sparse, wide group does not allocate a huge empty grid.
  constexpr float kMaxSpan = 1e12f;  // objects flung absurdly far away still end in a sane grid
  // The lower limit gives a single box, or boxes in a line, a non-zero area to divide.
  const float width = std::clamp(spread.highX - spread.lowX, kMinCell, kMaxSpan);
  const float depth = std::clamp(spread.highZ - spread.lowZ, kMinCell, kMaxSpan);
  const int boxes = std::max(spread.count, 1);
  const float meanBox =
      spread.placed > 0 ? static_cast<float>(std::min(spread.extent / (2.0 * spread.placed), 1e12)) : 0.0f;
  // 100 boxes averaging 1 wide, with centres spread over 200 by 8, get cells of 2 * sqrt(1600 /
  // 100) = 8, so 26 by 2 cells.
  grid.cellSize = std::max({kMinCell, meanBox, 2.0f * std::sqrt(width * depth / static_cast<float>(boxes))});
  const auto cellsAlong = [&grid](float span) { return static_cast<int>(std::min(span / grid.cellSize, 1e6f)) + 1; };
  while (static_cast<long>(cellsAlong(width)) * cellsAlong(depth) > 4L * boxes + 16) grid.cellSize *= 2.0f;
  grid.originX = spread.lowX;
  grid.originZ = spread.lowZ;
  grid.cellsX = cellsAlong(width);
  grid.cellsZ = cellsAlong(depth);
}

void BroadPhase::Rebuild() {
  loose_.clear();
  std::array<Spread, kGroups> spreads;
  for (Entry& e : entries_) {
    e.loose = false;
    if (!e.live) continue;
    Spread& s = spreads[e.group];
    ++s.count;
    s.Add(e);
  }
  // A group without boxes keeps its bit clear, so Query never reads the outdated firstCell of its
  // grid.
  occupied_ = 0;
  size_t cells = 0;
  for (int g = 0; g < kGroups; ++g) {
    Grid& grid = grids_[static_cast<size_t>(g)];
    grid.large.clear();
    grid.cellsX = grid.cellsZ = 0;
    if (spreads[static_cast<size_t>(g)].count == 0) continue;
    occupied_ |= GroupMask{1} << g;
    Size(grid, spreads[static_cast<size_t>(g)]);
    // Grids lie end to end in one array: if the first takes 6 cells and the next 4, they start at
    // 0 and 6.
    grid.firstCell = cells;
    cells += static_cast<size_t>(grid.cellsX) * static_cast<size_t>(grid.cellsZ);
  }
  Fill(cells);
}

void BroadPhase::Fill(size_t cells) {
  const auto forEachCell = [](const Grid& grid, const CellRange& r, auto&& fn) {
    for (int z = r.z0; z <= r.z1; ++z) {
      const size_t row = grid.firstCell + static_cast<size_t>(z) * static_cast<size_t>(grid.cellsX);
      for (int x = r.x0; x <= r.x1; ++x) fn(row + static_cast<size_t>(x));
    }
  };
  // A counting sort: count the boxes per cell, turn counts into offsets, then write the slots.
  // Counts go one place up so that the running sum leaves each cell's start in its own place.
  cellStart_.assign(cells + 1, 0);
  ranges_.resize(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (!e.live) continue;
    Grid& grid = grids_[e.group];
    CellRange& r = ranges_[i];
    r = Cells(grid, e.min, e.max);
    // A box over 8 by 4 cells stays in the grid; one over 11 by 3 goes to the large list.
    if ((r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) > kMaxCellsPerBox) {
      grid.large.push_back(static_cast<int>(i));
      r.x1 = r.x0 - 1;  // in no cell
      continue;
    }
    forEachCell(grid, r, [this](size_t cell) { ++cellStart_[cell + 1]; });
  }
  // Counts 2, 0, 1 are held as 0, 2, 0, 1 and become 0, 2, 2, 3: cell 1 is empty and cell 2 holds
  // entry 2.
  for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  cellSlots_.resize(static_cast<size_t>(cellStart_[cells]));
  // Writing advances this copy, so cellStart_ keeps the offsets that queries need.
  fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (!e.live) continue;
    forEachCell(grids_[e.group], ranges_[i],
                [&](size_t cell) { cellSlots_[static_cast<size_t>(fill_[cell]++)] = static_cast<int>(i); });
  }
}

}  // namespace platform
