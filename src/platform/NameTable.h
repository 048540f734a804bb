#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// The names of an enumeration's values as they appear in files and on the command line, with
// the list for messages that say what is allowed.
template <typename Enum, std::size_t Count>
class NameTable {
 public:
  constexpr explicit NameTable(std::array<std::pair<Enum, const char*>, Count> entries) : entries_(entries) {}

  const char* Name(Enum value, const char* unknown) const {
    for (const auto& [v, name] : entries_) {
      if (v == value) return name;
    }
    return unknown;
  }
  std::optional<Enum> Find(std::string_view name) const {
    for (const auto& [v, text] : entries_) {
      if (name == text) return v;
    }
    return std::nullopt;
  }
  // "a, b, c"
  std::string List() const {
    std::string names;
    for (const auto& [v, name] : entries_) {
      if (!names.empty()) names += ", ";
      names += name;
    }
    return names;
  }

 private:
  std::array<std::pair<Enum, const char*>, Count> entries_;
};

}  // namespace platform
