/*
 * Turns stored text into JSON values and pulls bounded numbers out of them. Parse reads a whole
 * text or throws; Salvage is the slower way for a text Parse refused, cutting it into pieces with
 * TextCursor and handing each piece to ParseNested, the same depth-guarded parser Parse uses.
 * Entries and Count then read members of the parsed value, Count by way of WholeNumber and Clamp.
 * The caller's ReadNotes passes through these steps and gathers what was lost or repaired, while
 * FormatError is kept for shapes with nothing to read.
 */
#include "progress/RecordJson.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace game::RecordJson {
namespace {

// The records nest three deep; anything far beyond is damage, and refusing it early keeps
// the writer's recursion short.
constexpr int kMaxDepth = 32;
// Counted in bytes. Show adds "..." to a longer text, so a rendering takes at most 43 bytes in a
// note.
constexpr std::size_t kShownCharacters = 40;

}  // namespace

void RequireObject(const Json& value, const std::string& where) {
  if (!value.is_object()) throw FormatError((where.empty() ? std::string("the record") : where) + " is not an object");
}

Json Entries(const Json& object, const char* member, const std::string& where, ReadNotes& notes) {
  RequireObject(object, where);
  auto it = object.find(member);
  const std::string path = where.empty() ? std::string(member) : where + "." + member;
  if (it == object.end()) throw FormatError("the record has no \"" + path + "\"");
  if (it->is_array()) return *it;
  const auto entry = [](const Json& value) { return value.is_object(); };
  // all_of is true for an empty object, so emptiness is tested on its own. {"a":{},"b":{}} becomes
  // a list of two entries with one loss noted, while {} or {"a":1} is refused. A real array was
  // returned above with its entries unchecked, so callers must still test each one.
  if (!it->is_object() || it->empty() || !std::all_of(it->begin(), it->end(), entry)) {
    throw FormatError(path + " is not a list");
  }
  Json entries = Json::array();
  for (const auto& value : *it) entries.push_back(value);
  notes.Lose(path + " is not a list; its " + std::to_string(entries.size()) + " members were read as its entries");
  return entries;
}

std::optional<std::int64_t> WholeNumber(const Json& value) {
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  // Unsigned comes first because the library also answers is_number_integer for unsigned values,
  // and reading one above the signed maximum as signed would turn it negative.
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    return n > static_cast<std::uint64_t>(kMax) ? kMax : static_cast<std::int64_t>(n);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (!value.is_number_float()) return std::nullopt;
  const double d = value.get<double>();
  if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
  // 2^63 as a double; the casts below are defined only inside the range.
  constexpr double kLimit = 9223372036854775808.0;
  // The signed maximum has no exact double and would round up to 2^63, so this test includes
  // equality. The minimum, -2^63, is exact and can be cast, so the next test leaves it out.
  if (d >= kLimit) return kMax;
  if (d < -kLimit) return kMin;
  return static_cast<std::int64_t>(d);
}

// Compares in 64 bits before narrowing, so a large value cannot wrap into the range: 4294967297
// with a high of 999 gives 999 and a loss, not 1. Expects low <= high.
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

std::int32_t Count(const Json& object, const char* member, std::int32_t high, const std::string& where,
                   ReadNotes& notes) {
  const std::string what = where.empty() ? std::string("\"") + member + "\"" : where + "." + member;
  const auto found = object.find(member);
  if (found == object.end()) {
    notes.Repair(what + " is missing; read as 0");
    return 0;
  }
  // Text, null, true or 2.5 gives no whole number and ends as 0 with a loss, whereas a negative
  // count goes on to Clamp and becomes 0 there.
  const auto whole = WholeNumber(*found);
  if (!whole) {
    notes.Lose(what + " is " + Show(*found) + "; read as 0");
    return 0;
  }
  return Clamp(*whole, 0, high, what, notes);
}

std::string Show(const Json& value) {
  std::string text = Write(value);
  if (text.size() > kShownCharacters) text = text.substr(0, kShownCharacters) + "...";
  return text;
}

// Bytes that are not valid UTF-8 are written as the replacement character; the library's default
// would throw, and Show could then fail while describing damaged data.
std::string Write(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

namespace {

// Salvage parses pieces cut out of a record, so |depthAbove| counts the levels around the piece. A
// list entry sits inside the record and its list, which leaves it a limit of 32 - 2 = 30.
Json ParseNested(std::string_view text, int depthAbove) {
  const int limit = kMaxDepth - depthAbove;
  const Json::parser_callback_t depthGuard = [limit](int depth, Json::parse_event_t, Json&) {
    // Throwing stops the parse at once. Returning false would make the library discard the value
    // silently and carry on.
    if (depth > limit) throw FormatError("it nests deeper than " + std::to_string(kMaxDepth) + " levels");
    return true;
  };
  return Json::parse(text.begin(), text.end(), depthGuard);
}

// Walks a JSON text by its punctuation alone, so the values inside can be cut out and read
// one by one: a value that cannot be read costs only itself.
class TextCursor {
 public:
  explicit TextCursor(std::string_view text) : text_(text) {}

  bool AtEnd() {
    SkipSpace();
    // Value can step one past the end when the text stops right after a backslash, so this must be
    // >=; an equality test would miss that and let Take read outside the text.
    return at_ >= text_.size();
  }
  // Takes |c| when it comes next.
  bool Take(char c) {
    if (AtEnd() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  // The next whole value, or nothing when the text ends inside it.
  std::optional<std::string_view> Value() {
    SkipSpace();
    const std::size_t start = at_;
    int depth = 0;
    bool inString = false;
    // Counts brackets without matching their kinds, so [1} comes out as one piece and is left for
    // ParseNested to refuse. Brackets and commas inside strings are skipped. A bare value ends
    // before its delimiter: from 12,"a" it takes 12 and leaves the comma for the next Take.
    for (; at_ < text_.size(); ++at_) {
      const char c = text_[at_];
      if (inString) {
        if (c == '\\') {
          ++at_;  // the escaped character cannot end the string
        } else if (c == '"') {
          inString = false;
        }
        if (!inString && depth == 0) return text_.substr(start, ++at_ - start);
        continue;
      }
      if (c == '"') {
        inString = true;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        if (depth == 0) break;  // the end of the list or object this value sits in
        if (--depth == 0) return text_.substr(start, ++at_ - start);
      } else if (depth == 0 && (c == ',' || c == ' ' || c == '\n' || c == '\r' || c == '\t')) {
        break;
      }
    }
    if (depth > 0 || inString || at_ == start) return std::nullopt;
    if (at_ >= text_.size()) return std::nullopt;  // a number may go on past a cut
    return text_.substr(start, at_ - start);
  }

 private:
  void SkipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
      ++at_;
  }

  // A view of the caller's text, which must outlive the cursor and the pieces Value returns.
  std::string_view text_;
  std::size_t at_ = 0;
};

std::string Reason(const std::exception& error) {
  const std::string what = error.what();
  // The library's messages start with its own tag: "[json.exception.parse_error.101] ...".
  const auto tag = what.find("] ");
  // Messages without the library's tag, such as those of FormatError, pass unchanged.
  return what.rfind("[json.", 0) == 0 && tag != std::string::npos ? what.substr(tag + 2) : what;
}

// The entries of the list |member| one by one, up to its end or where the text stops.
Json SalvageList(TextCursor& cursor, const std::string& member, ReadNotes& notes) {
  Json list = Json::array();
  // Starts just after the opening bracket. |index| also counts entries that were left out, so a
  // note names the entry's place in the stored text.
  for (int index = 0; !cursor.Take(']'); ++index) {
    if (index > 0 && !cursor.Take(',')) {
      notes.Lose("the text ends inside " + member + " after " + std::to_string(index) + " entries");
      break;
    }
    const std::string where = member + "[" + std::to_string(index) + "]";
    const auto value = cursor.Value();
    if (!value) {
      notes.Drop(where + " is cut short");
      break;
    }
    try {
      list.push_back(ParseNested(*value, 2));
    } catch (const std::exception& error) {
      // The cursor already stands behind this entry, so the loop can go on with the next one. A
      // cut entry has no known end, which is why that case breaks instead.
      notes.Drop(where + " cannot be read (" + Reason(error) + ")");
    }
  }
  return list;
}

}  // namespace

Json Parse(const std::string& text) { return ParseNested(text, 0); }

// From {"runs":12,"best":{"a": it returns {"runs":12} and notes "best" as cut short. Whatever
// follows the record's closing brace is not looked at.
Json Salvage(const std::string& text, ReadNotes& notes) {
  TextCursor cursor(text);
  if (!cursor.Take('{')) throw FormatError("the text is not a record");
  Json record = Json::object();
  for (bool first = true; !cursor.Take('}'); first = false) {
    if ((!first && !cursor.Take(',')) || cursor.AtEnd()) {
      notes.Lose("the text ends early");
      break;
    }
    const auto name = cursor.Value();
    Json key;
    try {
      // A missing or unparsable name leaves |key| null, so the string test below covers both.
      // Without a name and its colon there is no telling where the next member starts, and reading
      // stops.
      key = name ? ParseNested(*name, 1) : Json();
    } catch (const std::exception&) {
    }
    if (!key.is_string() || !cursor.Take(':')) {
      notes.Lose("the text cannot be read past member " + std::to_string(record.size()));
      break;
    }
    const std::string member = key.get<std::string>();
    if (cursor.Take('[')) {
      // Lists are read entry by entry; an object member is parsed whole, so damage inside it costs
      // the entire member. When a name appears twice, the later value replaces the earlier.
      record[member] = SalvageList(cursor, member, notes);
      continue;
    }
    const auto value = cursor.Value();
    try {
      if (!value) throw FormatError("it is cut short");
      record[member] = ParseNested(*value, 1);
    } catch (const std::exception& error) {
      notes.Lose("\"" + member + "\" cannot be read (" + Reason(error) + "); left out");
    }
    if (!value) break;
  }
  return record;
}

}  // namespace game::RecordJson
