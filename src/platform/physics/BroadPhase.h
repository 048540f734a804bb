#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/physics/Bounds.h"

namespace platform {

// Uniform grids over the ground plane (x and depth z) of box bounds keyed by small integer
// slots. A side-scrolling stage is long and shallow, so height is left to the box test.
//
// Each box belongs to one of kGroups groups (the physics world uses layer and motion), and each
// group has a grid of its own, sized for its own boxes: a query names the groups it wants and
// never walks the others, so a crowd in one group costs nothing to a query of another.
// Boxes that would cover many cells (the ground, long walls) sit in a list of their group that
// every query of the group reads; boxes set since the last rebuild sit in a loose list until the
// next one.
class BroadPhase {
 public:
  static constexpr int kGroups = 64;
  using GroupMask = std::uint64_t;
  static constexpr GroupMask kAllGroups = ~GroupMask{0};

  void Set(int slot, const Bounds& bounds, int group);
  void Remove(int slot);
  // Re-sorts every box into the grid of its group, sized for how many there are and how far
  // they spread.
  void Rebuild();
  // Appends each slot of the given groups whose box touches [min, max], once.
  void Query(const Vector3& min, const Vector3& max, GroupMask groups, std::vector<int>& out) {
    Walk(min, max, groups, [&out](int slot) {
      out.push_back(slot);
      return false;
    });
  }
  // Whether `found(slot)` holds for a slot Query would give; asks no further once one does.
  template <typename Found>
  bool Any(const Vector3& min, const Vector3& max, GroupMask groups, Found&& found) {
    return Walk(min, max, groups, found);
  }

  // The slot's box, as last set, touches [min, max].
  bool Touches(int slot, const Vector3& min, const Vector3& max) const {
    const Entry& e = entries_[static_cast<size_t>(slot)];
    return Touches(e.min, e.max, min, max);
  }

  size_t looseCount() const { return loose_.size(); }
  float cellSize(int group) const { return grids_[static_cast<size_t>(group)].cellSize; }

 private:
  struct Entry {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    std::uint32_t mark = 0;
    std::uint8_t group = 0;
    bool live = false;
    bool loose = false;
  };
  struct Grid {
    float originX = 0.0f;
    float originZ = 0.0f;
    float cellSize = 1.0f;
    int cellsX = 0;
    int cellsZ = 0;
    size_t firstCell = 0;  // where its cells start in cellStart_
    std::vector<int> large;
  };
  struct CellRange {
    int x0, x1, z0, z1;
  };
  // Per group, while sizing the grids.
  struct Spread {
    int count = 0;   // live boxes
    int placed = 0;  // of them, those with a finite centre
    float lowX = 0.0f, highX = 0.0f, lowZ = 0.0f, highZ = 0.0f;
    double extent = 0.0;  // sum of the boxes' widths and depths
    void Add(const Entry& e);
  };

  static CellRange Cells(const Grid& grid, const Vector3& min, const Vector3& max);
  static void Size(Grid& grid, const Spread& spread);
  void Fill(size_t cells);
  // Calls `stop(slot)` once for each slot of the groups whose box touches [min, max], until it
  // returns true; true if it did.
  template <typename Stop>
  bool Walk(const Vector3& min, const Vector3& max, GroupMask groups, Stop&& stop) {
    if (++stamp_ == 0) {
      for (Entry& e : entries_) e.mark = 0;
      stamp_ = 1;
    }
    for (GroupMask left = groups & occupied_; left != 0; left &= left - 1) {
      if (WalkGrid(grids_[static_cast<size_t>(std::countr_zero(left))], min, max, groups, stop)) return true;
    }
    for (int slot : loose_) {
      if (Visit(slot, min, max, groups, stop)) return true;
    }
    return false;
  }
  template <typename Stop>
  bool WalkGrid(const Grid& grid, const Vector3& min, const Vector3& max, GroupMask groups, Stop& stop) {
    const CellRange r = Cells(grid, min, max);
    for (int z = r.z0; z <= r.z1; ++z) {
      const size_t row = grid.firstCell + static_cast<size_t>(z) * static_cast<size_t>(grid.cellsX);
      for (int x = r.x0; x <= r.x1; ++x) {
        const size_t cell = row + static_cast<size_t>(x);
        for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
          if (Visit(cellSlots_[static_cast<size_t>(k)], min, max, groups, stop)) return true;
        }
      }
    }
    for (int slot : grid.large) {
      if (Visit(slot, min, max, groups, stop)) return true;
    }
    return false;
  }
  template <typename Stop>
  bool Visit(int slot, const Vector3& min, const Vector3& max, GroupMask groups, Stop& stop) {
    Entry& e = entries_[static_cast<size_t>(slot)];
    if (!e.live || e.mark == stamp_) return false;
    e.mark = stamp_;
    // A box set into another group since the rebuild is still listed in its old grid.
    return ((groups >> e.group) & 1u) != 0 && Touches(e.min, e.max, min, max) && stop(slot);
  }
  static bool Touches(const Vector3& aMin, const Vector3& aMax, const Vector3& bMin, const Vector3& bMax) {
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
           aMax.z >= bMin.z;
  }

  std::vector<Entry> entries_;
  std::array<Grid, kGroups> grids_;
  GroupMask occupied_ = 0;      // groups with a grid as of the last rebuild
  std::vector<int> cellStart_;  // per cell of every grid, an offset into cellSlots_; one extra at the end
  std::vector<int> cellSlots_;
  std::vector<int> fill_;          // while filling: the next free place of each cell
  std::vector<CellRange> ranges_;  // while filling: the cells of each box
  std::vector<int> loose_;
  std::uint32_t stamp_ = 0;
};

}  // namespace platform
