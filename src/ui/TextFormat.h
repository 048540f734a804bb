#pragma once
#include <string>
#include <type_traits>
#include <vector>

namespace game {

// Fills "{0}"-style placeholders of a translated pattern; "{{" and "}}" write single braces.
// A pattern that does not fit its arguments (an index with no argument, a lone brace) is
// logged and returned as it stands, so the player still reads something.
class TextFormat {
 public:
  static std::string FormatList(const std::string& pattern, const std::vector<std::string>& arguments);

  template <typename... Args>
  static std::string Format(const std::string& pattern, const Args&... arguments) {
    return FormatList(pattern, {ToText(arguments)...});
  }

 private:
  static std::string ToText(const std::string& s) { return s; }
  static std::string ToText(const char* s) { return s ? s : ""; }
  template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T>>>
  static std::string ToText(T value) {
    if constexpr (std::is_integral_v<T>) {
      return std::to_string(value);
    } else {
      std::string s = std::to_string(value);
      s.erase(s.find_last_not_of('0') + 1);
      if (!s.empty() && s.back() == '.') s.pop_back();
      return s;
    }
  }
};

}  // namespace game
