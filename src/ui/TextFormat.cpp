/*
 * Copies a pattern into a result in one pass, replacing placeholders and doubled braces as it
 * meets them. The first error drops the partial result and returns the whole pattern.
 */
#include "ui/TextFormat.h"

#include <cctype>

#include "platform/Log.h"

namespace game {

std::string TextFormat::FormatList(const std::string& pattern, const std::vector<std::string>& arguments) {
  std::string out;
  out.reserve(pattern.size());
  auto fail = [&](const std::string& why) {
    platform::Log::Warning("Text format: " + why + " in \"" + pattern + "\"");
    return pattern;
  };
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '}') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      return fail("a lone \"}\"");
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    const size_t close = pattern.find('}', i);
    if (close == std::string::npos) return fail("a \"{\" without \"}\"");
    // "{0}", also "{0,5}" or "{0:N}": only the index matters for our texts.
    const std::string inside = pattern.substr(i + 1, close - i - 1);
    // For "{0:N}" inside is "0:N" and the index "0"; with no comma or colon the whole of it is the
    // index.
    const std::string index = inside.substr(0, inside.find_first_of(",:"));
    // Three digits at most, so stoul below cannot overflow.
    if (index.empty() || index.size() > 3) return fail("a bad placeholder");
    for (char d : index) {
      if (!std::isdigit(static_cast<unsigned char>(d))) return fail("a bad placeholder");
    }
    const size_t n = std::stoul(index);
    if (n >= arguments.size()) return fail("placeholder {" + index + "} without an argument");
    out += arguments[n];
    // The loop's own increment then steps past the closing brace.
    i = close;
  }
  return out;
}

}  // namespace game
