#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

namespace platform {
class Text;
class UiAnimator;
}  // namespace platform

namespace game {

class ConfirmationPopup;
class RewardedAdsButton;

// The final score and the offer to double it with a rewarded video. The first video watched to
// the end while the panel is shown raises OnDoubledScore (the game manager doubles and writes
// back) and greys the offer out: a run's score is doubled once.
class UIFinalScore : public platform::Component {
 public:
  static constexpr const char* kRewardTrigger = "reward";
  // How much of the used offer still shows.
  static constexpr float kUsedOfferAlpha = 0.45f;

  static inline platform::Event<> OnDoubledScore;

  platform::Text* finalScoreLabel = nullptr;
  platform::Text* finalScoreValue = nullptr;
  platform::UiAnimator* textAnimator = nullptr;
  std::int32_t finalScoreAnimation = 0;
  ConfirmationPopup* confirmationPopup = nullptr;
  RewardedAdsButton* rewardedAdsButton = nullptr;

  UIFinalScore();
  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void UpdateScore(std::int32_t score);
  void DoublePoints();
  void UpdateFinalScore();
  void Animate();
  void ShowConfirmationPopup(const std::string& message);
  void OnVideoRewardViewed();
  void OnVideoRewardError();

  bool ScoreDoubled() const { return scoreDoubled_; }

  static void ResetStatics() { OnDoubledScore.Reset(); }

 private:
  void GreyOutOffer();

  bool scoreDoubled_ = false;
  platform::Subscription adViewed_;
  platform::Subscription adError_;
};

}  // namespace game
