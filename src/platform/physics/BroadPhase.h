#pragma once
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/physics/Bounds.h"

namespace platform {

// A uniform grid over the ground plane (x and depth z) of box bounds keyed by small integer
// slots. A side-scrolling stage is long and shallow, so height is left to the box test.
// Boxes that would cover many cells (the ground, long walls) sit in a list every query reads;
// boxes set since the last rebuild sit in a loose list until the next one.
class BroadPhase {
 public:
  void Set(int slot, const Bounds& bounds);
  void Remove(int slot);
  // Re-sorts every box into a grid sized for how many there are and how far they spread.
  void Rebuild();
  // Appends each slot whose box touches [min, max], once.
  void Query(const Vector3& min, const Vector3& max, std::vector<int>& out);

  size_t looseCount() const { return loose_.size(); }
  float cellSize() const { return cellSize_; }

 private:
  struct Entry {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    bool live = false;
    bool loose = false;
    std::uint32_t mark = 0;
  };
  struct CellRange {
    int x0, x1, z0, z1;
  };
  CellRange Cells(const Vector3& min, const Vector3& max) const;
  void Visit(int slot, const Vector3& min, const Vector3& max, std::vector<int>& out);

  std::vector<Entry> entries_;
  std::vector<int> cellStart_;  // per cell, an offset into cellSlots_; one extra at the end
  std::vector<int> cellSlots_;
  std::vector<int> large_;
  std::vector<int> loose_;
  float originX_ = 0.0f;
  float originZ_ = 0.0f;
  float cellSize_ = 1.0f;
  int cellsX_ = 0;
  int cellsZ_ = 0;
  std::uint32_t stamp_ = 0;
};

}  // namespace platform
