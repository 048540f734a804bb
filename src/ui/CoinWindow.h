#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Event.h"
#include "ui/GameWindow.h"
#include "ui/IConfirmationPopup.h"

namespace platform {
class Text;
class UiAnimator;
}  // namespace platform

namespace game {

class ConfirmationPopup;
class ItemRepository;
class RewardedAdsButton;

// The player's coins inside a shop window, and the offer of more coins for a rewarded video:
// a question popup, then the video, then the reward stored at once.
class CoinWindow : public GameWindow, public IConfirmationPopup {
 public:
  static constexpr const char* kRewardTrigger = "reward";

  platform::Text* coinText = nullptr;
  std::shared_ptr<ItemRepository> itemRepository;
  ConfirmationPopup* confirmationPopup = nullptr;
  ConfirmationPopup* videoRewardPopup = nullptr;
  platform::UiAnimator* textAnimator = nullptr;
  std::int32_t scoreAnimation = 0;
  RewardedAdsButton* rewardedAdsButton = nullptr;

  CoinWindow();
  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Init(std::shared_ptr<ItemRepository> itemRepository, ConfirmationPopup* confirmationPopup,
            ConfirmationPopup* videoRewardPopup);
  void UpdateCointText();
  void GetCoins();
  void ShowQuestionPopup(const std::string& message);

  void OnOkButtonClick() override;
  void OnCancelButtonClick() override {}
  void OnCloseButtonClick() override {}

  void OnVideoRewardViewed();
  void UpdatePlayerCoins();
  // False when the coins could not be credited (no repository to store them in).
  bool UpdateInventory();
  void OnVideoRewardError();
  void ShowConfirmationPopup(const std::string& message);
  void Animate();

 private:
  platform::Subscription adViewed_;
  platform::Subscription adError_;
};

}  // namespace game
