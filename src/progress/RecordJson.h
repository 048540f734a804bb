#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

// The readers and the one writer for the stored records' JSON. Reading salvages: an entry
// that cannot be read is left out alone, and a number beyond what the record can hold is
// brought into range, each with a note naming it, so one damaged member never costs the
// player the rest of the record. Only a record with no readable shape at all is refused.
namespace RecordJson {

using Json = nlohmann::ordered_json;

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a read had to do to the stored text. A loss means the text holds something the
// record does not (an entry left out, a number clamped), so the text must be kept aside
// before it is written over; a repair loses nothing (5000.0 read as 5000, a missing switch
// read as its default).
struct ReadNotes {
  std::vector<std::string> losses;
  std::vector<std::string> repairs;
  int kept = 0;     // list entries read
  int dropped = 0;  // list entries left out

  void Lose(std::string note) { losses.push_back(std::move(note)); }
  void Drop(std::string note) {
    ++dropped;
    Lose(std::move(note) + "; left out");
  }
  void Repair(std::string note) { repairs.push_back(std::move(note)); }
  bool empty() const { return losses.empty() && repairs.empty(); }
  // Losses that changed a value rather than leaving an entry out.
  int corrected() const { return static_cast<int>(losses.size()) - dropped; }
};

// |where| names the value in messages, e.g. "items[2]".
void RequireObject(const Json& value, const std::string& where);
// The entries of the list under |member|; a record without it has nothing left to read. An
// object of entries there (a list damaged into one) gives its members' values, with a loss
// noted; anything else is refused.
Json Entries(const Json& object, const char* member, const std::string& where, ReadNotes& notes);

// A whole number written as an integer or as a float without a fraction (5000.0),
// saturated to the 64-bit range; nothing for anything else.
std::optional<std::int64_t> WholeNumber(const Json& value);
// |value| brought into [low, high], with a loss noted when it was outside.
std::int32_t Clamp(std::int64_t value, std::int32_t low, std::int32_t high, const std::string& what, ReadNotes& notes);
// The count under |member| of |object|, brought into [0, high]: missing reads as 0 (a repair),
// unreadable as 0 (a loss). |where| names the object in notes ("" for the record itself).
std::int32_t Count(const Json& object, const char* member, std::int32_t high, const std::string& where,
                   ReadNotes& notes);
// A short rendering of a stored value for notes.
std::string Show(const Json& value);

// Compact text, members in insertion order.
std::string Write(const Json& value);
// Throws on text that is not JSON or nests deeper than any record does.
Json Parse(const std::string& text);
// Reads what it can of a record text Parse refused (cut short, one unreadable number, one
// entry nested too deep): each member of the record's object, and each entry of a list
// member, is read on its own, and one that cannot be read is left out alone, noted. Throws
// FormatError when the text does not even start as an object.
Json Salvage(const std::string& text, ReadNotes& notes);

}  // namespace RecordJson
}  // namespace game
