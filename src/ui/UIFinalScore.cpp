/*
 * Shows the final score and runs the one-time offer to double it. DoublePoints, exposed by name to
 * the interface, starts the rewarded video, and the outcome comes back through the static ad
 * events that are subscribed between OnEnable and OnDisable. A viewed video sets scoreDoubled_,
 * greys the offer out, raises OnDoubledScore, then plays the animation and opens the popup. An
 * error only opens the popup with its own message.
 */
#include "ui/UIFinalScore.h"

#include <string>

#include "platform/Log.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimator.h"
#include "services/RewardedAdsButton.h"
#include "ui/ConfirmationPopup.h"
#include "ui/LanguajeManager.h"
#include "ui/TextFormat.h"

namespace game {

UIFinalScore::UIFinalScore() {
  Expose("DoublePoints", [this] { DoublePoints(); });
}

void UIFinalScore::Deserialize(platform::FieldReader& fields) {
  fields.ReadComponent("finalScoreLabel", finalScoreLabel);
  fields.ReadComponent("finalScoreValue", finalScoreValue);
  fields.ReadComponent("confirmationPopup", confirmationPopup);
  fields.ReadComponent("rewardedAdsButton", rewardedAdsButton);
}

// Without a value text the animator stays null, and Animate then does nothing.
void UIFinalScore::Awake() {
  if (!finalScoreValue) return;
  textAnimator = finalScoreValue->GetComponent<platform::UiAnimator>();
  finalScoreAnimation = platform::UiAnimator::StringToHash(kRewardTrigger);
}

void UIFinalScore::OnEnable() {
  adViewed_ = RewardedAdsButton::OnAdViewed.Subscribe([this] { OnVideoRewardViewed(); });
  adError_ = RewardedAdsButton::OnAdError.Subscribe([this] { OnVideoRewardError(); });
}

void UIFinalScore::OnDisable() {
  adViewed_.Reset();
  adError_.Reset();
}

void UIFinalScore::Start() {
  if (finalScoreLabel) finalScoreLabel->text = TextFormat::Format(LanguajeManager::Text("commons.your.score"));
}

void UIFinalScore::UpdateScore(std::int32_t score) {
  if (finalScoreValue) finalScoreValue->text = std::to_string(score);
}

void UIFinalScore::DoublePoints() {
  // scoreDoubled_ is never set back, so after one doubling this instance starts no further video.
  if (rewardedAdsButton && !scoreDoubled_) rewardedAdsButton->ShowRewardedVideo();
}

void UIFinalScore::UpdateFinalScore() {
  if (OnDoubledScore.HasSubscribers()) OnDoubledScore.Raise();
}

void UIFinalScore::Animate() {
  if (textAnimator) textAnimator->SetTrigger(finalScoreAnimation);
}

void UIFinalScore::ShowConfirmationPopup(const std::string& message) {
  if (confirmationPopup) confirmationPopup->ShowOKMessage(message);
}

void UIFinalScore::OnVideoRewardViewed() {
  platform::Log::Info("**** UIFinalScore::OnAdViewed()");
  // A video for another offer (coins) may finish while this panel is up: it doubles nothing more.
  if (scoreDoubled_) return;
  // Set before OnDoubledScore is raised, so a subscriber that asks ScoreDoubled() already gets
  // true.
  scoreDoubled_ = true;
  GreyOutOffer();
  UpdateFinalScore();
  Animate();
  ShowConfirmationPopup(LanguajeManager::Text("message.reward.coins"));
}

void UIFinalScore::GreyOutOffer() {
  if (!rewardedAdsButton) return;
  if (auto* button = rewardedAdsButton->GetComponent<platform::Button>()) button->interactable = false;
  // The tint greys the button's face; the group fades its caption with it.
  if (auto* group = rewardedAdsButton->GetComponent<platform::CanvasGroup>()) group->alpha = kUsedOfferAlpha;
}

// Neither scoreDoubled_ nor the button is touched here, so the offer stays open for another try.
void UIFinalScore::OnVideoRewardError() {
  platform::Log::Info("**** UIFinalScore::OnVideoPresentError()");
  ShowConfirmationPopup(LanguajeManager::Text("message.error.video"));
}

}  // namespace game
