/*
 * Applies the script's events in order, each one once, as their frames come due.
 */
#include "app/replay/InputReplayer.h"

#include "app/replay/InputFeed.h"

namespace app {

void InputReplayer::FeedDue(long frame) {
  while (next_ < script_.events.size() && script_.events[next_].frame <= frame) {
    InputFeed::Apply(script_.events[next_]);
    ++next_;
  }
}

}  // namespace app
