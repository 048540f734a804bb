#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace platform {

// Finds which moving bodies may touch, for the contact pass: the bodies' boxes sit side by side
// in flat arrays, are binned once per step into a uniform grid over the ground plane, and each
// cell is swept against itself and its neighbours, so a pair is tested once and a body never
// asks the whole world. Cells fit all but outsized boxes, which are tested against every body.
// Layers are plain bit tests.
class ContactSweep {
 public:
  struct Body {
    Vector3 min{0.0f};  // its box, exact
    Vector3 max{0.0f};
    Vector3 fatMin{0.0f};  // the same grown by the world's margin, as the broad phase keeps it
    Vector3 fatMax{0.0f};
    std::uint32_t layerBit = 0;       // 1 << its layer; 0 out of range (pushes nobody)
    std::uint32_t contactLayers = 0;  // the layers it stands apart from
    std::uint64_t serial = 0;         // registration order: the pair is (lower, higher)
    const void* owner = nullptr;      // parts of one body never push each other
    int slot = 0;
  };

  void Clear() { bodies_.clear(); }
  void Add(const Body& body) { bodies_.push_back(body); }
  // Slot pairs, the lower serial first, of bodies that name each other's layers where the lower
  // serial's exact box touches the other's grown one; sorted by the first slot, then the second.
  void Pairs(std::vector<std::pair<int, int>>& out);

 private:
  void Bin();
  // Adds the pair if the two push each other and their boxes touch.
  static void Test(const Body& a, const Body& b, std::vector<std::pair<int, int>>& out);
  void SortByFirstThenSecond(std::vector<std::pair<int, int>>& pairs);

  std::vector<Body> bodies_;
  float originX_ = 0.0f;
  float originZ_ = 0.0f;
  float cell_ = 1.0f;
  int cellsX_ = 1;
  int cellsZ_ = 1;
  std::vector<int> cellStart_;               // per cell, an offset into binned_; one extra at the end
  std::vector<Body> binned_;                 // the bodies that fit a cell, cell by cell
  std::vector<int> cellOf_;                  // per body; -1: too large for a cell
  std::vector<int> large_;                   // bodies too large for a cell
  std::vector<float> extents_;               // while binning: each box's larger side
  std::vector<int> fill_;                    // while binning or sorting: the next free place of each cell or slot
  std::vector<int> bucketStart_;             // while sorting: where each first slot's pairs start
  std::vector<std::pair<int, int>> sorted_;  // while sorting
};

}  // namespace platform
