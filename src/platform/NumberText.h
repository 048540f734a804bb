#pragma once
#include <string>
#include <string_view>

namespace platform {

// A decimal number that is the whole of `text` ("0.5", "-3", "1e3"), read the same whatever the
// locale; leading spaces or '+' are not accepted. std::from_chars for floats is not in every
// standard library the game is built with.
bool ParseFloat(std::string_view text, float& out);

// `value` as a person writes it in a message: "-12.5", "3", "1e+30"; whatever the locale.
std::string FloatText(double value);

}  // namespace platform
