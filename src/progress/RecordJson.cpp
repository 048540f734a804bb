/*
 * Converts stored text to JSON and back, and gives record readers the checks they salvage with.
 * Numbers pass through two stages: WholeNumber accepts a JSON value and widens it to 64 bits, then
 * Clamp narrows it to the field's own 32-bit range and records any change in the caller's
 * ReadNotes. Structural failures throw FormatError instead, which ends the read at that level.
 */
#include "progress/RecordJson.h"

#include <cmath>
#include <limits>

namespace game::RecordJson {
namespace {

// The records nest three deep; anything far beyond is damage, and refusing it early keeps
// the writer's recursion short.
constexpr int kMaxDepth = 32;
constexpr std::size_t kShownCharacters = 40;

}  // namespace

void RequireObject(const Json& value, const std::string& where) {
  if (!value.is_object()) throw FormatError((where.empty() ? std::string("the record") : where) + " is not an object");
}

const Json& Array(const Json& object, const char* member, const std::string& where) {
  RequireObject(object, where);
  auto it = object.find(member);
  const std::string path = where.empty() ? std::string(member) : where + "." + member;
  if (it == object.end()) throw FormatError("the record has no \"" + path + "\"");
  if (!it->is_array()) throw FormatError(path + " is not a list");
  return *it;
}

// The unsigned test comes first because the library's is_number_integer is also true for unsigned
// values, and reading one above the signed maximum as int64 would wrap negative.
std::optional<std::int64_t> WholeNumber(const Json& value) {
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    return n > static_cast<std::uint64_t>(kMax) ? kMax : static_cast<std::int64_t>(n);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (!value.is_number_float()) return std::nullopt;
  const double d = value.get<double>();
  // Infinity equals its own floor, so the finite test is needed besides the fraction test; 12.5
  // fails the second and gives nothing.
  if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
  // 2^63 as a double; the casts below are defined only inside the range.
  constexpr double kLimit = 9223372036854775808.0;
  // The largest int64 has no exact double, hence >= here, while -2^63 is exact and still castable,
  // hence the strict < below.
  if (d >= kLimit) return kMax;
  if (d < -kLimit) return kMin;
  return static_cast<std::int64_t>(d);
}

std::int32_t Clamp(std::int64_t value, std::int32_t low, std::int32_t high, const std::string& what, ReadNotes& notes) {
  if (value < low) {
    notes.Lose(what + " " + std::to_string(value) + " is below " + std::to_string(low) + "; read as " +
               std::to_string(low));
    return low;
  }
  if (value > high) {
    notes.Lose(what + " " + std::to_string(value) + " is above " + std::to_string(high) + "; read as " +
               std::to_string(high));
    return high;
  }
  return static_cast<std::int32_t>(value);
}

std::string Show(const Json& value) {
  std::string text = Write(value);
  if (text.size() > kShownCharacters) text = text.substr(0, kShownCharacters) + "...";
  return text;
}

// The replace handler substitutes invalid UTF-8 instead of throwing, so a damaged string can still
// be shown in a note.
std::string Write(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json Parse(const std::string& text) {
  const Json::parser_callback_t depthGuard = [](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxDepth) throw FormatError("the text nests deeper than " + std::to_string(kMaxDepth) + " levels");
    return true;
  };
  return Json::parse(text, depthGuard);
}

}  // namespace game::RecordJson
