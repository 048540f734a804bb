#pragma once
#include <cstddef>

#include "app/replay/InputScript.h"

namespace app {

// Feeds a script's events into the runtime at their frames. Once the script is used up the run
// goes on with no input.
class InputReplayer {
 public:
  explicit InputReplayer(InputScript script) : script_(std::move(script)) {}
  // Feeds every event due by |frame| (the number of frames run so far).
  void FeedDue(long frame);
  bool finished() const { return next_ >= script_.events.size(); }
  const InputScript& script() const { return script_; }

 private:
  InputScript script_;
  std::size_t next_ = 0;
};

}  // namespace app
