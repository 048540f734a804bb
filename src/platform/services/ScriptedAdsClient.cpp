/*
 * Show answers from a queue of scripted results, and once that is empty it keeps the latest
 * callback for Answer to call.
 */
#include "platform/services/ScriptedAdsClient.h"

namespace platform {

void ScriptedAdsClient::Show(const std::string& placementId, ShowCallback callback) {
  shownPlacements.push_back(placementId);
  if (script_.empty()) {
    open_ = std::move(callback);
    return;
  }
  const ShowResult result = script_.front();
  script_.pop_front();
  if (callback) callback(result);
}

bool ScriptedAdsClient::Answer(ShowResult result) {
  if (!open_) return false;
  // Moved out and cleared before the call, so a Show made inside the callback can leave a new
  // video open.
  ShowCallback callback = std::move(open_);
  open_ = nullptr;
  callback(result);
  return true;
}

}  // namespace platform
