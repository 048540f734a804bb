/*
 * Shows the game-over captions and final score and takes the player back to the main menu.
 * Deserialize stores the wired parts and the fader's name; OnEnable then writes the captions on
 * every activation, so they follow the current language. Fader finds the cover lazily, and
 * BackToMainMenu plays the click, tells subscribers and starts the scene switch in that order.
 */
#include "ui/GameOverScrn.h"

#include "platform/Log.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Text.h"
#include "services/GlobalAudioPlayer.h"
#include "ui/LanguajeManager.h"
#include "ui/UIFader.h"
#include "ui/UIFinalScore.h"

namespace game {

GameOverScrn::GameOverScrn() {
  Expose("BackToMainMenu", [this] { BackToMainMenu(); });
}

void GameOverScrn::Deserialize(platform::FieldReader& fields) {
  fields.ReadComponent("text", text);
  fields.ReadComponent("subtext", subtext);
  fields.ReadComponent("doubleScoreText", doubleScoreText);
  fields.ReadComponent("uiFinalScore", uiFinalScore);
  fields.Read("UI_fader", faderName_);
  // The sibling is usually built already (it comes first in the UI resource).
  UI_fader = FindSiblingFader();
}

void GameOverScrn::OnEnable() {
  if (text) text->text = LanguajeManager::Text("gameover.title");
  if (subtext) subtext->text = LanguajeManager::Text("gameover.subtitle");
  if (doubleScoreText) doubleScoreText->text = LanguajeManager::Text("gameover.double.score");
}

// Searches under the screen's parent by the name read from content. Gives null for an empty name,
// a screen without a parent, a missing sibling or one without a UIFader.
UIFader* GameOverScrn::FindSiblingFader() const {
  if (faderName_.empty()) return nullptr;
  const platform::Transform* parent = transform().parent();
  const platform::Transform* sibling = parent ? parent->Find(faderName_) : nullptr;
  return sibling ? sibling->gameObject().GetComponent<UIFader>() : nullptr;
}

// A failed search is retried on each call, but the warning is logged once per screen. Callers must
// accept null.
UIFader* GameOverScrn::Fader() {
  if (!UI_fader) UI_fader = FindSiblingFader();
  if (!UI_fader && !faderWarned_) {
    faderWarned_ = true;
    platform::Log::Warning("GameOverScrn: no fader beside the screen named \"" + faderName_ +
                           "\"; the game-over cover will not fade in");
  }
  return UI_fader;
}

void GameOverScrn::UpdateFinalScore(std::int32_t finalScore) {
  if (uiFinalScore) uiFinalScore->UpdateScore(finalScore);
}

void GameOverScrn::BackToMainMenu() {
  // A second press while the switch runs would credit the run's points twice.
  if (loadSceneInProgress) return;
  PlayButtonSFX();
  if (OnBackAfterGameOver.HasSubscribers()) OnBackAfterGameOver.Raise();
  LoadScene(kMainMenuScene);
}

void GameOverScrn::PlayButtonSFX() { GlobalAudioPlayer::PlaySFX("ButtonStart"); }

}  // namespace game
