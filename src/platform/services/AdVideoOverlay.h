#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/services/AdsClient.h"

namespace platform {

class Button;
class Image;
class Scene;
class Text;

// The offline rewarded "video": a canvas over everything else with a dark panel, a title, the
// seconds left and a progress bar, a Skip button and, once the countdown is over, a Close
// button, captioned in the player's language (UiTexts). It reports once (Skip: SKIPPED, Close: FINISHED) and removes
// itself. The countdown reads the unscaled clock, so a paused game does not stop it.
class AdVideoOverlay : public Component {
 public:
  using Done = std::function<void(ShowResult)>;
  static constexpr int kSortingOrder = 1000;  // above every screen of the game
  static constexpr const char* kObjectName = "RewardedVideoOverlay";

  // Builds the overlay as a root canvas of `scene`; the countdown starts at once.
  static AdVideoOverlay& Open(Scene& scene, float seconds, bool testMode, Done done);

  void Update() override;
  void OnDestroy() override;

  void Skip();
  // Only once the countdown is over: before that the video has not been watched.
  void Close();

  float secondsLeft() const { return remaining_; }
  bool ended() const { return ended_; }
  bool reported() const { return reported_; }
  Text* secondsLabel() const { return secondsText_; }
  Button* skipButton() const { return skipButton_; }
  Button* closeButton() const { return closeButton_; }

 private:
  void Build(bool testMode);
  void Refresh();
  void End();
  void Report(ShowResult result);

  float duration_ = 0.0f;
  float remaining_ = 0.0f;
  bool ended_ = false;
  bool reported_ = false;
  Done done_;
  Text* secondsText_ = nullptr;
  Image* progressFill_ = nullptr;
  Button* skipButton_ = nullptr;
  Button* closeButton_ = nullptr;
  Subscription skipClicked_;
  Subscription closeClicked_;
};

}  // namespace platform
