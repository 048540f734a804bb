#pragma once
#include <cstdint>
#include <string>

#include "platform/Event.h"
#include "ui/UISceneLoader.h"

namespace platform {
class Text;
}

namespace game {

class UIFader;
class UIFinalScore;

// The game-over screen: captions, the final score and the way back to the main menu.
class GameOverScrn : public UISceneLoader {
 public:
  static constexpr const char* kMainMenuScene = "00_MainMenu";

  // Raised as the player leaves for the main menu, before the scene switch starts.
  static inline platform::Event<> OnBackAfterGameOver;

  platform::Text* text = nullptr;
  platform::Text* subtext = nullptr;
  platform::Text* doubleScoreText = nullptr;
  UIFinalScore* uiFinalScore = nullptr;
  // The screen's own fade overlay. The screen is inactive while its cover fades in, so the
  // fader lives beside the screen: content names that sibling object ("UI_fader": "Name").
  UIFader* UI_fader = nullptr;

  GameOverScrn();
  void Deserialize(platform::FieldReader& fields) override;
  void OnEnable() override;

  // UI_fader, looked up again if the sibling was built after the screen.
  UIFader* Fader();

  void UpdateFinalScore(std::int32_t finalScore);
  void BackToMainMenu();
  static void PlayButtonSFX();

  static void ResetStatics() { OnBackAfterGameOver.Reset(); }

 private:
  UIFader* FindSiblingFader() const;
  std::string faderName_;
  bool faderWarned_ = false;
};

}  // namespace game
