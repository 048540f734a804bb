#pragma once
#include <filesystem>
#include <string>

#include "app/validate/ContentValidator.h"

namespace app {

// Lists the player's streets for the street select (game::PlayerStreets::found): each folder of
// the streets folder, checked as --validate-content --street would. A broken one is listed with
// its first problem and never stops the game. The desktop runs it on the data directory's
// streets/ at start; the browser on the streets its storage keeps, and again after a pick.
class PlayerStreetFinder {
 public:
  static void Find(const std::filesystem::path& streetsFolder);
  // "Waves.json: wave 1: ...": how a card and the street select tell a street's problem.
  static std::string Describe(const ContentValidator::Problem& problem);
};

}  // namespace app
