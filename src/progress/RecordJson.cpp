#include "progress/RecordJson.h"

#include <limits>

namespace game::RecordJson {
namespace {

const Json& Member(const Json& object, const char* member, const std::string& where) {
  RequireObject(object, where);
  auto it = object.find(member);
  if (it == object.end()) throw FormatError(where + " has no \"" + member + "\"");
  return *it;
}

std::string Path(const std::string& where, const char* member) {
  return where.empty() ? std::string(member) : where + "." + member;
}

}  // namespace

void RequireObject(const Json& value, const std::string& where) {
  if (!value.is_object()) throw FormatError((where.empty() ? std::string("the record") : where) + " is not an object");
}

std::int32_t Int32(const Json& object, const char* member, const std::string& where) {
  const Json& value = Member(object, member, where);
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const auto n = value.get<std::uint64_t>();
      if (n <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        return static_cast<std::int32_t>(n);
    } else {
      const auto n = value.get<std::int64_t>();
      if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()) {
        return static_cast<std::int32_t>(n);
      }
    }
  }
  throw FormatError(Path(where, member) + " is not a 32-bit integer");
}

std::string String(const Json& object, const char* member, const std::string& where) {
  const Json& value = Member(object, member, where);
  if (!value.is_string()) throw FormatError(Path(where, member) + " is not a string");
  return value.get<std::string>();
}

const Json& Array(const Json& object, const char* member, const std::string& where) {
  const Json& value = Member(object, member, where);
  if (!value.is_array()) throw FormatError(Path(where, member) + " is not a list");
  return value;
}

std::string Write(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json Parse(const std::string& text) { return Json::parse(text); }

}  // namespace game::RecordJson
