/*
 * Converts between text and numbers through string streams pinned to the classic locale, so the
 * decimal separator is a point in both directions.
 */
#include "platform/NumberText.h"

#include <cctype>
#include <locale>
#include <sstream>
#include <string>

namespace platform {

bool ParseFloat(std::string_view text, float& out) {
  if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  float value = 0.0f;
  in >> value;
  // "1.5x" reads as 1.5, then the peek finds 'x' and `out` stays untouched.
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) return false;
  out = value;
  return true;
}

std::string FloatText(double value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << value;
  return out.str();
}

}  // namespace platform
