#pragma once
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/services/AdsClient.h"

namespace platform {

class AdVideoOverlay;

// The ads service of a build without an ads network: a rewarded "video" is a countdown overlay
// drawn over the game, which the player watches to the end (FINISHED) or skips (SKIPPED). The
// countdown runs in real time, so it plays while the game is paused. For trying the error path,
// the settings can make every video fail (FAILED).
class OfflineAdsClient : public AdsClient {
 public:
  struct Settings {
    float videoSeconds = 5.0f;
    bool forceFailure = false;
    // Placements the service knows; empty accepts any placement.
    std::vector<std::string> placements;
  };

  static constexpr const char* kFailEnv = "RUMBLEROW_ADS_FAIL";
  static constexpr float kMaxVideoSeconds = 120.0f;

  // The content file BuildSettings ("adsVideoSeconds", "adsForceFailure", "adsPlacements"),
  // then the environment (RUMBLEROW_ADS_FAIL=1 forces failures, =0 clears them).
  static Settings SettingsFromBuild();
  // The service's game identifiers are 7 decimal digits.
  static bool IsValidGameId(const std::string& gameId);

  OfflineAdsClient();
  explicit OfflineAdsClient(Settings settings);

  bool isInitialized() const override { return initialized_; }
  void Initialize(const std::string& gameId, bool testMode) override;
  void Show(const std::string& placementId, ShowCallback callback) override;

  const Settings& settings() const { return settings_; }
  bool testMode() const { return testMode_; }
  bool isShowing() const;
  // The overlay of the video being shown, or null.
  AdVideoOverlay* overlay() const;

 private:
  void Fail(const ShowCallback& callback, const std::string& why) const;
  bool KnowsPlacement(const std::string& placementId) const;

  Settings settings_;
  bool initialized_ = false;
  bool testMode_ = false;
  bool gameIdValid_ = false;
  WeakRef<AdVideoOverlay> overlay_;
};

}  // namespace platform
