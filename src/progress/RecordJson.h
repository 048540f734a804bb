#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace game {

// Strict readers and the one writer for the stored records' JSON. A record whose
// members are missing or of the wrong kind is unreadable as a whole: reading half
// of it would put the game in a state nobody saved.
namespace RecordJson {

using Json = nlohmann::ordered_json;

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// |where| names the value in messages, e.g. "items[2]".
void RequireObject(const Json& value, const std::string& where);
std::int32_t Int32(const Json& object, const char* member, const std::string& where);
std::string String(const Json& object, const char* member, const std::string& where);
const Json& Array(const Json& object, const char* member, const std::string& where);

// Compact text, members in insertion order.
std::string Write(const Json& value);
// Throws on text that is not JSON.
Json Parse(const std::string& text);

}  // namespace RecordJson
}  // namespace game
