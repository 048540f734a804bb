#pragma once
#include <memory>
#include <string>

#include "platform/Coroutine.h"
#include "progress/KeptAsideSaves.h"
#include "ui/GameWindow.h"
#include "ui/IConfirmationPopup.h"

namespace game {

class ConfirmationPopup;
class MusicWindow;
class OptionRepository;

// The options window (screen "OptionMenu"): translated captions, the program's name and
// version, and the audio switches, stored only when the player closes it with its close button.
// Its Restore button offers the newest damaged save kept aside that reads, and brings it back
// when the player says so; the menu then reloads, so every screen shows what is stored.
class OptionWindow : public GameWindow, public IConfirmationPopup {
 public:
  platform::Text* titleText = nullptr;
  platform::Text* statsText = nullptr;
  platform::Text* moreAppsText = nullptr;
  platform::Text* shareText = nullptr;
  platform::Text* rateText = nullptr;
  platform::Text* logoutText = nullptr;
  MusicWindow* musicWindow = nullptr;
  platform::Text* gameVersionText = nullptr;
  platform::Text* restoreText = nullptr;
  std::shared_ptr<OptionRepository> optionRepository;
  // Asks before a restore and says how it went.
  ConfirmationPopup* confirmationPopup = nullptr;

  OptionWindow();
  void Deserialize(platform::FieldReader& fields) override;
  void OnEnable() override;

  void Init(std::shared_ptr<OptionRepository> optionRepository, ConfirmationPopup* confirmationPopup = nullptr);
  static std::string GetGameCurrentVersion();
  void OnCloseButtonPressed();
  // For toggles bound here rather than to the music window.
  void OnSoundChange();
  void OnMusicChange();

  void OnRestoreButtonPressed();
  void OnOkButtonClick() override;
  void OnCancelButtonClick() override;
  void OnCloseButtonClick() override;

 private:
  enum class RestoreStep { None, Asked, Told };
  platform::Coroutine Tell(std::string message, RestoreStep next);
  RestoreStep restoreStep_ = RestoreStep::None;
  KeptAsideSaves::Backup offered_;
};

}  // namespace game
