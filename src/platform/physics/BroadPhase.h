#pragma once
#include <array>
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
  void Query(const Vector3& min, const Vector3& max, GroupMask groups, std::vector<int>& out);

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
  void QueryGrid(const Grid& grid, const Vector3& min, const Vector3& max, GroupMask groups, std::vector<int>& out);
  void Visit(int slot, const Vector3& min, const Vector3& max, GroupMask groups, std::vector<int>& out);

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
