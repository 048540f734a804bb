/*
 * Shows the player's coin count from the item repository and pays coins for a watched video.
 * GetCoins puts the question on one popup with this window as its listener, so the popup's OK
 * comes back to OnOkButtonClick, which starts the video. The outcome arrives separately through
 * the ad events: a view credits and saves the coins, redraws the count and sets off the reward
 * trigger, while an error ends in a message. Init has to hand over the repository and popups
 * first, since the steps that need them are skipped without them.
 */
#include "ui/CoinWindow.h"

#include "platform/Log.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimator.h"
#include "progress/Constants.h"
#include "progress/InventoryConstants.h"
#include "progress/ItemRepository.h"
#include "services/RewardedAdsButton.h"
#include "ui/ConfirmationPopup.h"
#include "ui/LanguajeManager.h"
#include "ui/TextFormat.h"

namespace game {

CoinWindow::CoinWindow() {
  Expose("GetCoins", [this] { GetCoins(); });
  Expose("UpdateCointText", [this] { UpdateCointText(); });
}

void CoinWindow::Deserialize(platform::FieldReader& fields) {
  GameWindow::Deserialize(fields);
  fields.ReadComponent("coinText", coinText);
}

void CoinWindow::Awake() {
  if (coinText) {
    textAnimator = coinText->GetComponent<platform::UiAnimator>();
    // The trigger name is hashed once here, so Animate can pass the number each time.
    scoreAnimation = platform::UiAnimator::StringToHash(kRewardTrigger);
  }
  rewardedAdsButton = GetComponentInChildren<RewardedAdsButton>(true);
}

void CoinWindow::OnEnable() {
  // Both events are subscribed on the class, not on the button found in Awake, and the callbacks
  // capture this window. They are held from OnEnable to OnDisable, so a disabled window does not
  // react to them.
  adViewed_ = RewardedAdsButton::OnAdViewed.Subscribe([this] { OnVideoRewardViewed(); });
  adError_ = RewardedAdsButton::OnAdError.Subscribe([this] { OnVideoRewardError(); });
}

void CoinWindow::OnDisable() {
  adViewed_.Reset();
  adError_.Reset();
}

void CoinWindow::Init(std::shared_ptr<ItemRepository> repository, ConfirmationPopup* okPopup,
                      ConfirmationPopup* questionPopup) {
  itemRepository = std::move(repository);
  confirmationPopup = okPopup;
  videoRewardPopup = questionPopup;
}

void CoinWindow::UpdateCointText() {
  if (!itemRepository) return;
  const Inventory inventory = itemRepository->Load();
  SetTextField(coinText, std::to_string(inventory.GetItemCount(InventoryConstants::ItemPlayerPoints)));
}

void CoinWindow::GetCoins() {
  ShowQuestionPopup(
      TextFormat::Format(LanguajeManager::Text("message.video.gold.multiplier"), Constants::VideoCoinReward));
}

void CoinWindow::ShowQuestionPopup(const std::string& message) {
  if (!videoRewardPopup) {
    platform::Log::Warning("CoinWindow on " + name() + ": no video question popup; the coin video is not offered");
    return;
  }
  videoRewardPopup->SetCurrentListener(this);
  videoRewardPopup->ShowMessage(message);
}

void CoinWindow::OnOkButtonClick() {
  if (rewardedAdsButton) {
    rewardedAdsButton->ShowRewardedVideo();
  } else {
    platform::Log::Warning("CoinWindow on " + name() + ": no video player among its children; no video is shown");
  }
}

void CoinWindow::OnVideoRewardViewed() {
  UpdatePlayerCoins();
  UpdateCointText();
  Animate();
}

void CoinWindow::UpdatePlayerCoins() {
  // Stops before the message when nothing was credited, so the player is not told of coins that
  // were never stored.
  if (!UpdateInventory()) return;
  UpdateCointText();
  ShowConfirmationPopup(LanguajeManager::Text("message.reward.coins"));
}

bool CoinWindow::UpdateInventory() {
  if (!itemRepository) {
    platform::Log::Error("CoinWindow on " + name() +
                         ": a video was watched but there is no inventory to credit; no coins added");
    return false;
  }
  // The inventory is loaded at the moment of the reward instead of being kept in the window, so
  // the coins are added to what the repository holds then.
  Inventory inventory = itemRepository->Load();
  inventory.AddItem(InventoryConstants::ItemPlayerPoints, Constants::VideoCoinReward);
  itemRepository->Save(inventory);
  return true;
}

void CoinWindow::OnVideoRewardError() { ShowConfirmationPopup(LanguajeManager::Text("message.error.video")); }

void CoinWindow::ShowConfirmationPopup(const std::string& message) {
  if (!confirmationPopup) return;
  // An informative message: whoever last asked a question on this popup must not take its OK
  // for an answer (the quit question would quit the game).
  confirmationPopup->SetCurrentListener(nullptr);
  confirmationPopup->ShowOKMessage(message);
}

void CoinWindow::Animate() {
  if (textAnimator) textAnimator->SetTrigger(scoreAnimation);
}

}  // namespace game
