#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/services/AdsClient.h"

namespace game {

// Shows one rewarded placement and announces the outcome to every listener of the class: a
// video watched to the end raises OnAdViewed, a failed one OnAdError, a skipped one nothing.
class RewardedAdsButton : public platform::Component {
 public:
  static constexpr const char* kDefaultPlacement = "rewardedVideo";

  static inline platform::Event<> OnAdViewed;
  static inline platform::Event<> OnAdError;

  // Empty means the build's identifier (a build setting, read when the service is initialised).
  std::string gameId;
  std::string myPlacementId = kDefaultPlacement;

  RewardedAdsButton();
  void Deserialize(platform::FieldReader& fields) override;
  void Start() override;

  void ShowRewardedVideo();
  void HandleShowResult(platform::ShowResult result);

  static void ResetStatics();
};

}  // namespace game
