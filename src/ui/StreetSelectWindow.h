#pragma once
#include <string>
#include <vector>

#include "platform/Event.h"
#include "ui/GameWindow.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace game {

class StageData;

// Between Play and the fight: a card for each street with its name, picture, best score and
// furthest wave. A street opens once the one before it has been cleared; a closed card cannot
// be picked. Picking one remembers it for the fight scene and loads that scene. The window
// opens on the street picked last (or the one the command line named).
class StreetSelectWindow : public GameWindow {
 public:
  platform::Text* titleText = nullptr;
  platform::Text* backText = nullptr;
  platform::GameObject* cards = nullptr;
  std::string cardPrefab = "UI/Screens/StreetCard";
  std::string fightScene = "01_Street";
  float cardWidth = 340.0f;

  StreetSelectWindow();
  void Deserialize(platform::FieldReader& fields) override;
  void OnDisable() override;

  void ShowStreets();
  void Pick(const std::string& street);
  // What the cards show, for the tests: one line a street.
  const std::vector<std::string>& CardLines() const { return lines_; }

 private:
  void ClearCards();
  platform::Button* AddCard(const std::string& street, const StageData& data, bool open, float x);
  std::string StreetTitle(const StageData& data) const;

  std::vector<std::string> lines_;
  std::vector<platform::Subscription> clicks_;
};

}  // namespace game
