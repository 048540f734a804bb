#pragma once
#include <string>
#include <vector>

#include "enemies/PlayerStreets.h"
#include "platform/Event.h"
#include "progress/StreetProgress.h"
#include "ui/GameWindow.h"

namespace platform {
class Button;
class Selectable;
class Text;
}  // namespace platform

namespace game {

// Between Play and the fight: a card for each street with its name, picture, best score and
// furthest wave. A street opens once the one before it has been cleared; a closed card cannot
// be picked. The player's own streets follow, marked as made by a player; a broken one shows its
// problem and cannot be picked either. Picking one remembers it for the fight scene and loads that scene. The window
// opens on the street picked last (or the one the command line named). A row wider than the
// screen slides to the focused card, or a card at a time from the arrows at its ends (mouse, touch).
// Where the front end lets the player pick a street's files (the browser), "Load a street…"
// opens the picker; the notice line then says what became of them, the whole problem included.
class StreetSelectWindow : public GameWindow {
 public:
  platform::Text* titleText = nullptr;
  platform::Text* backText = nullptr;
  platform::GameObject* cards = nullptr;
  platform::GameObject* backArrow = nullptr;
  platform::GameObject* onArrow = nullptr;
  platform::GameObject* loadButton = nullptr;
  platform::Text* loadText = nullptr;
  platform::Text* noticeText = nullptr;
  std::string cardPrefab = "UI/Screens/StreetCard";
  std::string fightScene = "01_Street";
  float cardWidth = 340.0f;
  // How far from the middle a card's centre may stand and still be whole on the screen.
  static constexpr float kVisibleHalfWidth = 470.0f;

  StreetSelectWindow();
  void Deserialize(platform::FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void ShowStreets();
  // Asks the front end for a street's files (PlayerStreets::pickFiles).
  void LoadStreet();
  void Pick(const std::string& street);
  // Slides the row by whole cards, towards its start (negative) or its end; stops at the ends.
  void SlideCards(int by);
  // What the cards show, for the tests: one line a street.
  const std::vector<std::string>& CardLines() const { return lines_; }

 private:
  // What one card shows: a shipped street, or a player's (marked so, or with its problem).
  struct Face {
    std::string street;
    std::string title;
    std::string picture;
    std::string state;
    std::string problem;  // a broken player street's: shown in the room of its record
    bool open = false;
  };
  void ClearCards();
  platform::Button* AddCard(const Face& face, const StreetProgress::Street& record, float x);
  // The cards again, focused on the picked street when it plays, and the notice saying what became of it.
  void ShowPicked(const PlayerStreets::Picked& picked);
  // How far the row may slide either way to bring its end cards on screen.
  float SlideRoom() const;
  void ShowSlide();

  std::vector<std::string> lines_;
  std::vector<platform::Subscription> clicks_;
  platform::Subscription picked_;
  std::string focusOn_;  // the card ShowStreets focuses, when it is open
  const platform::Selectable* followed_ = nullptr;
  bool awaitingFirstFocus_ = true;
  float slide_ = 0.0f;
};

}  // namespace game
