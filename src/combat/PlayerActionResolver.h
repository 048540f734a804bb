#pragma once
#include <string>
#include <vector>

#include "combat/BUTTONSTATE.h"
#include "combat/CallbackResponse.h"

namespace game {

class MyPlayer;

// Maps the fighter's non-fighting actions to effects: the four weapon items, the health item
// and every action containing "Special". The button state is not looked at: every event of a
// matching action counts, releases included. Punches, kicks and movement are left to the
// combat and movement logic.
class PlayerActionResolver {
 public:
  static constexpr const char* SPECIAL_MOVE_KEY = "Special";

  explicit PlayerActionResolver(MyPlayer& myPlayer);

  MyPlayer& myPlayer;
  // Kept under its name for anyone looking for it: never filled, never read; punches and kicks
  // go straight to the combat logic.
  std::vector<std::string> combatActions;
  std::vector<std::string> weaponActions;
  std::vector<std::string> itemActions;

  void Resolve(const std::string& action, BUTTONSTATE buttonState, const ResponseCallback& callback);
};

}  // namespace game
