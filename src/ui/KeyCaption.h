#pragma once
#include <string>

namespace game {

// How a key or pad button is shown to the player: arrows as arrows, "Alpha1" as "1", pad
// buttons by the letters printed on them.
std::string KeyCaption(const std::string& keyName);

}  // namespace game
