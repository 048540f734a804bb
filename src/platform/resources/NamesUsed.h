#pragma once
#include <string>
#include <vector>

namespace platform {

// Names that code passes to lookups which content must answer: effect pools, text keys,
// screens and popups, sounds. Each game folder declares its own list beside its code, so the content
// check needs no source tree (an installed game has none); a unit test holds each list to the
// literals its folder's code really passes.
struct NamesUsed {
  std::string declaredIn;  // the header that declares the list, for the report
  std::vector<std::string> effects;
  std::vector<std::string> labelKeys;
  std::vector<std::string> characterKeys;
  std::vector<std::string> windows;
  std::vector<std::string> sounds;  // items of the audio player's list
};

}  // namespace platform
