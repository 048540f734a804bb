#pragma once
#include <string>

#include "platform/Component.h"

namespace platform {

// Base of the views a RecyclingScrollList shows. A view is reused for other data as the list
// scrolls, so everything it shows must come from the data it was last handed.
class RecyclingScrollListCellView : public Component {
 public:
  // Which prototype the view was built from; views are only reused for the same prototype.
  std::string cellIdentifier;
  int dataIndex = -1;
  int cellIndex = -1;

  // Show the current data again (the data changed, not the index).
  virtual void RefreshCellView() {}
};

}  // namespace platform
