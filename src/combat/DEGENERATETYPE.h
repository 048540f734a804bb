#pragma once
#include <cstdint>

namespace game {

// How a carried weapon wears out.
enum class DEGENERATETYPE : std::int32_t {
  DEGENERATEONUSE = 0,  // every use wears it
  DEGENERATEONHIT = 1,  // every use that hits something wears it
};

}  // namespace game
