/*
 * Keeps one ads client for the whole program and names its results for the log. Shared creates the
 * offline client on demand; SetShared and ResetShared destroy the one held, so references obtained
 * earlier must not be used afterwards.
 */
#include "platform/services/AdsClient.h"

#include "platform/services/OfflineAdsClient.h"

namespace platform {
namespace {

std::unique_ptr<AdsClient>& SharedSlot() {
  static std::unique_ptr<AdsClient> client;
  return client;
}

}  // namespace

const char* ShowResultName(ShowResult result) {
  switch (result) {
    case ShowResult::FAILED: return "FAILED";
    case ShowResult::SKIPPED: return "SKIPPED";
    case ShowResult::FINISHED: return "FINISHED";
  }
  // Reached only by a value outside the enumerators.
  return "UNKNOWN";
}

AdsClient& AdsClient::Shared() {
  auto& slot = SharedSlot();
  if (!slot) slot = std::make_unique<OfflineAdsClient>(OfflineAdsClient::SettingsFromBuild());
  return *slot;
}

void AdsClient::SetShared(std::unique_ptr<AdsClient> client) { SharedSlot() = std::move(client); }
void AdsClient::ResetShared() { SharedSlot().reset(); }

}  // namespace platform
