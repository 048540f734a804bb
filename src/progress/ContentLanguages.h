#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace game {

// The languages the content has texts for: one per labels file ("Languaje/Labels/<name>.txt"),
// sorted. It sits below the interface so the player's settings can check a saved choice with it.
struct ContentLanguages {
  static constexpr const char* kLabelsPath = "Languaje/Labels/";

  static std::vector<std::string> Available();
  static std::vector<std::string> Available(const std::filesystem::path& contentRoot);
};

}  // namespace game
