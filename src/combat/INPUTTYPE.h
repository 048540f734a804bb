#pragma once
#include <cstdint>

namespace game {

// The device the input manager polls each frame.
enum class INPUTTYPE : std::int32_t {
  KEYBOARD = 0,
  JOYPAD = 5,
  TOUCHSCREEN = 10,
};

}  // namespace game
