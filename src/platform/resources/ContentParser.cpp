/*
 * Turns the bytes of content files into a JSON tree or checked text, and throws a ContentError
 * with a place for what it refuses. ParseFile hands the bytes to Parse, whose parser events drive
 * a DocumentBuilder that grows the tree in place. A handler that returns false stops the parser;
 * the builder keeps the first refusal and Parse throws it afterwards. ReadText shares the reading
 * step but checks encoding and line lengths instead.
 */
#include "platform/resources/ContentParser.h"

#include <algorithm>
#include <vector>

#include "platform/resources/ContentError.h"
#include "platform/storage/GuardedFile.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// A pointer hundreds of levels deep says no more than its start.
std::string Shortened(const std::string& pointer) {
  constexpr size_t kShown = 80;
  if (pointer.size() <= 2 * kShown) return pointer;
  // Cuts at the last slash within the first 81 characters, so no member name is shown in half. A
  // pointer starts with a slash, so the search finds one.
  return pointer.substr(0, pointer.rfind('/', kShown)) + "/...";
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the file and location
// already say where, so only the reason stays.
std::string Reason(const nlohmann::detail::exception& e) {
  const std::string what = e.what();
  const size_t close = what.find("] ");
  return close == std::string::npos ? what : what.substr(close + 2);
}

// Builds the document from the parser's events, keeping the path to the value being read so a
// failure can name its JSON pointer, and refusing what the limits do not allow.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(const std::string& file) : file_(file) {}

  bool null() { return Value(nullptr); }
  bool boolean(bool v) { return Value(v); }
  bool number_integer(Json::number_integer_t v) { return Value(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Value(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Value(v); }
  bool binary(Json::binary_t&) { return Refuse("binary values are not JSON"); }
  bool string(Json::string_t& v) {
    // Counts bytes, not characters: 1048576 pass and one more is refused.
    if (v.size() > ContentParser::kMaxStringBytes) return Refuse(LongText(v.size()));
    return Value(std::move(v));
  }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(Json::string_t& k) {
    if (k.size() > ContentParser::kMaxStringBytes) return Refuse(LongText(k.size()));
    keys_.back() = k;
    // Creates the member at once, as null, so that Place has somewhere to write and Pointer sees a
    // non-empty object. A repeated key finds the existing member, so the last value wins.
    member_ = &(*stack_.back())[k];
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    // The library's 406 is a number beyond what a double holds, such as 1e999. Its syntax is fine,
    // so the message does not call it invalid JSON.
    const bool overflow = e.id == 406;
    return Refuse(overflow ? Reason(e) + " (too large for a number)" : "not valid JSON: " + Reason(e));
  }

  Json& document() { return root_; }
  void Throw() const { throw ContentError(file_, pointer_, message_); }

 private:
  static std::string LongText(std::size_t bytes) {
    return "a text of " + std::to_string(bytes) + " bytes (at most " + std::to_string(ContentParser::kMaxStringBytes) +
           " allowed)";
  }

  // Where the next value goes: the array's next index or the object's current key.
  std::string Pointer() const {
    std::string out;
    for (size_t i = 0; i < stack_.size(); ++i) {
      const Json& container = *stack_[i];
      const bool innermost = i + 1 == stack_.size();
      if (container.is_array()) {
        // An outer array already holds the child that is open, so that child's index is size - 1;
        // the innermost one still waits for its next value, at index size. A failure after the 2
        // in {"a": [1, [2, gives /a/1/1.
        out += "/" + std::to_string(innermost ? container.size() : container.size() - 1);
      } else if (container.size() > 0) {  // a key has been read
        out += "/" + ContentParser::EscapePointerToken(keys_[i]);
      }
    }
    return out;
  }

  bool Refuse(const std::string& message) {
    // Keeps the first refusal with the path as it was at that moment. Returning false lets a
    // handler refuse and stop the parser in one statement.
    if (message_.empty()) {
      message_ = message;
      pointer_ = Shortened(Pointer());
    }
    return false;
  }

  template <typename V>
  Json* Place(V&& v) {
    if (stack_.empty()) {
      root_ = Json(std::forward<V>(v));
      return &root_;
    }
    Json& top = *stack_.back();
    if (top.is_array()) {
      // May move the array's earlier elements, but those are closed by now. Only the innermost
      // container grows, so the pointers in stack_ stay valid.
      top.emplace_back(std::forward<V>(v));
      return &top.back();
    }
    *member_ = Json(std::forward<V>(v));
    return member_;
  }

  template <typename V>
  bool Value(V&& v) {
    Place(std::forward<V>(v));
    return true;
  }

  bool Open(Json container) {
    // Checked before anything is placed: 256 containers may be open at once and the 257th is
    // refused.
    if (static_cast<int>(stack_.size()) >= ContentParser::kMaxDepth) {
      return Refuse("nested more than " + std::to_string(ContentParser::kMaxDepth) + " levels deep");
    }
    // The empty container goes into the tree first and is then filled through this pointer, so
    // closing it needs no copy.
    stack_.push_back(Place(std::move(container)));
    // Arrays get an unused entry too, so that keys_[i] belongs to stack_[i].
    keys_.emplace_back();
    return true;
  }

  bool Close() {
    stack_.pop_back();
    keys_.pop_back();
    return true;
  }

  // A reference to the caller's string, which must outlive the builder.
  const std::string& file_;
  Json root_;
  std::vector<Json*> stack_;
  std::vector<std::string> keys_;  // per open container: the member being read
  // Not restored when a nested object closes: the enclosing object's next value is preceded by its
  // own key, which sets this again.
  Json* member_ = nullptr;
  std::string message_;
  std::string pointer_;
};

// The length of the UTF-8 sequence starting at text[i], or 0 when it is not valid there.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
  // Where char is signed, bytes from 0x80 up would be negative and pass for ASCII without this
  // cast.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  // 0xC0 and 0xC1 are left out because they could only encode ASCII in two bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  // Comes before the later bytes are read, so a sequence cut off by the end of the text is refused
  // without reading past it.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

// Goes one character at a time, so the "~" of an escape is not escaped again: "a/b~c" becomes
// "a~1b~0c".
std::string ContentParser::EscapePointerToken(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

Json ContentParser::Parse(std::string_view text, const std::string& file) {
  DocumentBuilder builder(file);
  bool parsed = false;
  try {
    parsed = Json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const nlohmann::detail::exception& e) {
    throw ContentError(file, "", "not valid JSON: " + Reason(e));
  }
  if (!parsed) builder.Throw();
  // document() returns a reference, so without the move the whole tree would be copied.
  return std::move(builder.document());
}

std::string ContentParser::ReadBytes(const std::filesystem::path& file, const std::filesystem::path& folder) {
  std::string text;
  std::string error;
  if (GuardedFile::Read(file, folder, kMaxFileBytes, text, error) != GuardedFile::Outcome::Read) {
    throw ContentError(file.string(), "", "cannot be read: " + error);
  }
  return text;
}

Json ContentParser::ParseFile(const std::filesystem::path& file, const std::filesystem::path& folder) {
  return Parse(ReadBytes(file, folder), file.string());
}

std::string ContentParser::ReadText(const std::filesystem::path& file, const std::filesystem::path& folder) {
  std::string text = ReadBytes(file, folder);
  CheckUtf8(text, file.string());
  CheckLineLengths(text, file.string());
  return text;
}

// A text line holds one value, as a JSON text does: the same limit for both.
void ContentParser::CheckLineLengths(std::string_view text, const std::string& file) {
  int line = 1;
  while (!text.empty()) {
    // The last line may have no newline; find then gives npos and min turns it into the rest of
    // the text.
    const std::size_t end = std::min(text.find('\n'), text.size());
    if (end > kMaxStringBytes) {
      throw ContentError(
          file, "line " + std::to_string(line),
          "a line of " + std::to_string(end) + " bytes (at most " + std::to_string(kMaxStringBytes) + " allowed)");
    }
    // Drops the line and its newline, without going past the end: "ab\ncd" loses 3 bytes, then 2.
    text.remove_prefix(std::min(end + 1, text.size()));
    ++line;
  }
}

void ContentParser::CheckUtf8(std::string_view text, const std::string& file) {
  int line = 1;
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      // The line counts from 1, while the byte offset counts from 0 at the start of the text.
      throw ContentError(file, "line " + std::to_string(line), "not valid UTF-8 (byte " + std::to_string(i) + ")");
    }
    // A newline byte cannot occur inside a longer sequence, so looking at the first byte is
    // enough.
    if (text[i] == '\n') ++line;
    i += length;
  }
}

}  // namespace platform
