#pragma once

namespace platform {

class RecyclingScrollList;
class RecyclingScrollListCellView;

// What a RecyclingScrollList asks of the one who owns the data. Data indices run from 0 to
// the cell count; the list asks for a view only for cells that are on screen or next to it.
class RecyclingScrollListDelegate {
 public:
  virtual ~RecyclingScrollListDelegate() = default;
  virtual int GetNumberOfCells(RecyclingScrollList& scroller) = 0;
  // The cell's extent along the list (its width, the list being horizontal), in reference pixels.
  virtual float GetCellViewSize(RecyclingScrollList& scroller, int dataIndex) = 0;
  // A view showing the cell: take one with scroller.GetCellView(prototype) and fill it. Null
  // leaves a gap.
  virtual RecyclingScrollListCellView* GetCellView(RecyclingScrollList& scroller, int dataIndex, int cellIndex) = 0;
};

}  // namespace platform
