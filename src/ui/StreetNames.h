#pragma once
#include <string>

namespace game {

// What a street is called on screen. A shipped street has its name in the text tables
// ("streets.name.<street>"), so it follows the player's language; a player's street, or one
// the tables do not know, shows the name its data gives as written.
class StreetNames {
 public:
  // |street| is the stage's name ("Docks") or a player street's key ("streets/Backyard");
  // |written| is its stageName, or the name kept with a record of it.
  static std::string Title(const std::string& street, const std::string& written);
};

}  // namespace game
