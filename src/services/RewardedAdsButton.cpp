#include "services/RewardedAdsButton.h"

#include "platform/Log.h"
#include "platform/resources/FieldReader.h"
#include "platform/services/BuildSettings.h"

namespace game {

RewardedAdsButton::RewardedAdsButton() {
  Expose("ShowRewardedVideo", [this] { ShowRewardedVideo(); });
}

void RewardedAdsButton::Deserialize(platform::FieldReader& fields) {
  fields.Read("gameId", gameId);
  fields.Read("myPlacementId", myPlacementId);
  if (myPlacementId.empty()) fields.Fail("myPlacementId", "a rewarded video needs a placement");
}

void RewardedAdsButton::Start() {
  // Whoever starts first initialises the service; a video player alone runs it in test mode.
  auto& ads = platform::AdsClient::Shared();
  if (!ads.isInitialized()) ads.Initialize(gameId.empty() ? platform::BuildSettings::adsGameId() : gameId, true);
}

void RewardedAdsButton::ShowRewardedVideo() {
  // The answer may come frames later; a player gone with its scene has nobody to tell.
  std::weak_ptr<void> alive = lifetime();
  platform::AdsClient::Shared().Show(myPlacementId, [this, alive](platform::ShowResult result) {
    if (!alive.expired()) HandleShowResult(result);
  });
}

void RewardedAdsButton::HandleShowResult(platform::ShowResult result) {
  switch (result) {
    case platform::ShowResult::FAILED:
      platform::Log::Warning("The ad did not finish due to an error.");
      if (OnAdError.HasSubscribers()) OnAdError.Raise();
      break;
    case platform::ShowResult::SKIPPED: platform::Log::Warning("Ad skipped."); break;
    case platform::ShowResult::FINISHED:
      platform::Log::Warning("Ad finished.");
      if (OnAdViewed.HasSubscribers()) OnAdViewed.Raise();
      break;
  }
}

void RewardedAdsButton::ResetStatics() {
  OnAdViewed.Reset();
  OnAdError.Reset();
}

}  // namespace game
