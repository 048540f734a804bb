#include "app/web/WebPlayerStreets.h"

#include <nlohmann/json.hpp>

#include "enemies/PlayerStreets.h"

// In library_rumblerow.js: opens the page's file picker. The page calls rr_street_files with
// what the player picked, or nothing when the picker is closed without a pick.
extern "C" void rr_pick_street_files();

namespace app {
namespace {

// The page's list, each file with its name, its size and its text (empty when too large to read).
bool ReadPicked(const std::string& picked, std::vector<PickedStreet::File>& files) {
  const auto json = nlohmann::json::parse(picked, nullptr, false);
  if (!json.is_array()) return false;
  for (const auto& entry : json) {
    if (!entry.is_object() || !entry.value("name", nlohmann::json()).is_string()) return false;
    const auto bytes = entry.value("bytes", nlohmann::json());
    const auto text = entry.value("text", nlohmann::json());
    if (!bytes.is_number_unsigned() || !text.is_string()) return false;
    files.push_back({entry["name"].get<std::string>(), bytes.get<std::uintmax_t>(), text.get<std::string>()});
  }
  return true;
}

}  // namespace

void WebPlayerStreets::Mount() {
  kept_.Mount();
  game::PlayerStreets::pickFiles = [] { rr_pick_street_files(); };
}

void WebPlayerStreets::Take(const std::string& picked) {
  std::vector<PickedStreet::File> files;
  const game::PlayerStreets::Picked outcome =
      ReadPicked(picked, files) ? kept_.Take(files) : game::PlayerStreets::Picked{"", "the page sent no files", false};
  game::PlayerStreets::onPicked.Raise(outcome);
}

}  // namespace app
