/*
 * Turns replay text into an InputScript and back. Load reads a size-limited file and hands it to
 * Parse, which goes line by line: the magic word and version, then optional seed, scene and
 * difficulty, then events in frame order. In the other direction Header writes the opening lines
 * and FormatEvent one event without its newline. The paired name functions, such as KeyName and
 * KeyFromName, translate between file words and runtime codes, so a change to one of a pair needs
 * the matching change in the other, or recorded lines will not read back.
 */
#include "app/replay/InputScript.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <utility>

#include "platform/input/InputNames.h"
#include "platform/storage/GuardedFile.h"

namespace app {
namespace {

using platform::KeyCode;

// The controls table's short names; every other key goes by the runtime's own name.
constexpr std::array<std::pair<const char*, KeyCode>, 4> kArrowNames{{{"Left", KeyCode::LeftArrow},
                                                                      {"Right", KeyCode::RightArrow},
                                                                      {"Up", KeyCode::UpArrow},
                                                                      {"Down", KeyCode::DownArrow}}};
// The common pad layout, as the desktop maps it (A is JoystickButton0).
constexpr std::array<const char*, 11> kPadButtons{"A",    "B",     "X",         "Y",          "LB",   "RB",
                                                  "Back", "Start", "LeftStick", "RightStick", "Guide"};
// Both directions of the axis translation use this table, so an axis missing from it can be
// neither named in a file nor parsed from one.
constexpr std::array<std::pair<const char*, const char*>, 2> kPadAxes{
    {{"leftx", platform::axes::kHorizontal}, {"lefty", platform::axes::kVertical}}};
// Far outside any canvas; a position beyond it is a typing slip, not a pointer.
constexpr float kMaxCoordinate = 100000.0f;

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole word has to be used up: "12x" stops at the x and is refused, as are an empty word
  // and a number too large for T.
  return ec == std::errc() && ptr == end;
}

// A word as an error message shows it: short, and every byte outside printable ASCII escaped,
// so a hostile file cannot fill the terminal or drive it.
std::string Quoted(const std::string& word) {
  constexpr std::size_t kShown = 40;
  std::string out = "'";
  for (std::size_t i = 0; i < word.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(word[i]);
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      // Room for a backslash, an x, two hex digits and the terminating zero. The unsigned char
      // above keeps the value to two digits.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    }
  }
  // A word of 45 bytes shows its first 40 and then the dots.
  if (word.size() > kShown) out += "...";
  return out + "'";
}

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const std::size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // Trailing blanks leave start at the end of the line, and this test keeps them from adding an
    // empty word. Parse relies on that when it reads w[0][0].
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

bool ParseUpDown(const std::string& word, bool& down) {
  if (word != "down" && word != "up") return false;
  down = word == "down";
  return true;
}

bool ParseCoordinate(const std::string& text, float& out) {
  // from_chars also accepts "inf" and "nan", so the value must be checked as finite as well as in
  // range.
  return ParseNumber(text, out) && std::isfinite(out) && std::fabs(out) <= kMaxCoordinate;
}

std::string FormatNumber(float v) {
  std::ostringstream s;
  // The stream's default precision is six significant digits, so 1234.567 is written as 1234.57
  // and a replay gets the rounded value.
  s << v;
  return s.str();
}

// Reads one line's words into |event|; returns what is wrong with them, or "".
std::string ParseEventWords(const std::vector<std::string>& w, InputEvent& event) {
  // Parse has already made sure that there are at least two words, the frame and this one.
  if (w[1] == "down" || w[1] == "up") {
    if (w.size() != 3) return "a key line is FRAME down|up KEY";
    event.kind = InputEvent::Kind::Key;
    ParseUpDown(w[1], event.down);
    event.key = InputScript::KeyFromName(w[2]);
    if (event.key == KeyCode::None) return "unknown key " + Quoted(w[2]);
    return "";
  }
  if (w[1] == "pad") {
    // A line such as "10 pad down A" has four words and an axis line five, so the count is tested
    // before any later word is read.
    if (w.size() == 4 && ParseUpDown(w[2], event.down)) {
      event.kind = InputEvent::Kind::PadButton;
      event.key = InputScript::PadButtonFromName(w[3]);
      if (event.key == KeyCode::None) return "unknown pad button " + Quoted(w[3]);
      return "";
    }
    if (w.size() == 5 && w[2] == "axis") {
      event.kind = InputEvent::Kind::PadAxis;
      event.axis = InputScript::PadAxisFromName(w[3]);
      if (event.axis.empty()) return "unknown pad axis " + Quoted(w[3]) + " (leftx or lefty)";
      if (!ParseNumber(w[4], event.value) || !std::isfinite(event.value) || std::fabs(event.value) > 1.0f) {
        return "a pad axis takes a value from -1 to 1, not " + Quoted(w[4]);
      }
      return "";
    }
    return "a pad line is FRAME pad down|up BUTTON or FRAME pad axis leftx|lefty VALUE";
  }
  if (w[1] == "pointer") {
    if (w.size() != 5) return "a pointer line is FRAME pointer down|up|move X Y";
    if (w[2] == "down") {
      event.kind = InputEvent::Kind::PointerDown;
    } else if (w[2] == "up") {
      event.kind = InputEvent::Kind::PointerUp;
    } else if (w[2] == "move") {
      event.kind = InputEvent::Kind::PointerMove;
    } else {
      return "a pointer goes down, up or move, not " + Quoted(w[2]);
    }
    if (!ParseCoordinate(w[3], event.position.x) || !ParseCoordinate(w[4], event.position.y)) {
      return "a pointer position is two numbers in canvas pixels";
    }
    return "";
  }
  return "expected down, up, pad or pointer after the frame, not " + Quoted(w[1]);
}

// A header line (seed, scene, difficulty); returns what is wrong with it, or "".
std::string ParseHeaderWords(const std::vector<std::string>& w, InputScript& out) {
  if (w.size() != 2) return Quoted(w[0]) + " takes one value";
  if (w[0] == "seed") {
    unsigned seed = 0;
    // Parsing into an unsigned refuses "-1" and anything above the range instead of wrapping it
    // round.
    if (!ParseNumber(w[1], seed)) return "the seed is a whole number from 0 to 4294967295, not " + Quoted(w[1]);
    out.seed = seed;
  } else if (w[0] == "scene") {
    out.scene = w[1];
  } else {
    // The caller has passed the word through IsHeaderWord, so only difficulty is left here.
    out.difficulty = game::DifficultyFromName(w[1]);
    if (!out.difficulty) return "the difficulty is one of " + game::DifficultyNames() + ", not " + Quoted(w[1]);
  }
  return "";
}

bool IsHeaderWord(const std::string& word) { return word == "seed" || word == "scene" || word == "difficulty"; }

}  // namespace

bool InputScript::Parse(std::string_view text, InputScript& out, std::string& error) {
  // The result starts empty, so nothing survives from an earlier parse. On failure it still holds
  // what was read before the bad line, and callers must go by the return value.
  out = InputScript();
  long number = 0;
  bool sawMagic = false;
  // The line number is captured by reference, so each message carries the line being read at that
  // moment.
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  while (!text.empty()) {
    ++number;
    // A last line without a newline makes find return npos, which is cut down to the text's size.
    // For "5 up A", end is 6 and the next line removes min(7, 6) = 6 characters, which ends the
    // loop.
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    // Tested before the line is split, so an overlong line is not copied into words first.
    if (line.size() > kMaxLineBytes) {
      return fail("longer than " + std::to_string(kMaxLineBytes) + " bytes: not a line of a replay file");
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string> w = Words(line);
    // Blank lines and # comments are skipped even before the magic line, but they still count
    // towards the line number.
    if (w.empty() || w[0][0] == '#') continue;
    if (!sawMagic) {
      if (w.size() != 2 || w[0] != kMagic) return fail(std::string("a replay file starts with '") + kMagic + " 1'");
      int version = 0;
      if (!ParseNumber(w[1], version) || version != kVersion) return fail("unknown version " + Quoted(w[1]));
      sawMagic = true;
      continue;
    }
    if (IsHeaderWord(w[0])) {
      // Until the first event, header lines may come in any order, and a repeated one replaces the
      // earlier value.
      if (!out.events.empty()) return fail(Quoted(w[0]) + " belongs before the first event");
      if (const std::string why = ParseHeaderWords(w, out); !why.empty()) return fail(why);
      continue;
    }
    InputEvent event;
    if (!ParseNumber(w[0], event.frame) || event.frame < 0 || event.frame > kMaxFrame) {
      return fail("expected a frame number from 0 to " + std::to_string(kMaxFrame) +
                  " (a million seconds) or seed, scene, difficulty, not " + Quoted(w[0]));
    }
    if (w.size() < 2) return fail("a frame number needs an event after it");
    if (const std::string why = ParseEventWords(w, event); !why.empty()) return fail(why);
    // Equal frames are allowed and keep their file order, so a press and a release can share a
    // frame. InputReplayer goes through the events with a single forward index, which needs them
    // sorted.
    if (!out.events.empty() && event.frame < out.events.back().frame) {
      return fail("frame " + std::to_string(event.frame) + " comes after frame " +
                  std::to_string(out.events.back().frame) + ": frames must not go backwards");
    }
    out.events.push_back(std::move(event));
  }
  if (!sawMagic) {
    number = std::max(number, 1L);
    return fail(std::string("empty: a replay file starts with '") + kMagic + " 1'");
  }
  return true;
}

bool InputScript::Load(const std::filesystem::path& file, InputScript& out, std::string& error) {
  std::string text;
  if (platform::GuardedFile::Read(file, {}, kMaxFileBytes, text, error) != platform::GuardedFile::Outcome::Read) {
    error = "cannot read the file: " + error;
    return false;
  }
  return Parse(text, out, error);
}

std::string InputScript::Header() const {
  std::ostringstream s;
  s << kMagic << ' ' << kVersion << '\n';
  // A seed that is not set is left out, while a seed of 0 is written, because the test is for
  // presence and not for the value.
  if (seed) s << "seed " << *seed << '\n';
  if (!scene.empty()) s << "scene " << scene << '\n';
  if (difficulty) s << "difficulty " << game::DifficultyName(*difficulty) << '\n';
  return s.str();
}

std::string InputScript::FormatEvent(const InputEvent& e) {
  const std::string frame = std::to_string(e.frame) + ' ';
  const char* upDown = e.down ? "down " : "up ";
  const std::string at = FormatNumber(e.position.x) + ' ' + FormatNumber(e.position.y);
  switch (e.kind) {
    case InputEvent::Kind::Key: return frame + upDown + KeyName(e.key);
    case InputEvent::Kind::PadButton: return frame + "pad " + upDown + PadButtonName(e.key);
    // The value follows the file's axis name, not the runtime's, in the form that ParseEventWords
    // expects as its fourth and fifth words.
    case InputEvent::Kind::PadAxis: return frame + "pad axis " + PadAxisName(e.axis) + ' ' + FormatNumber(e.value);
    case InputEvent::Kind::PointerDown: return frame + "pointer down " + at;
    case InputEvent::Kind::PointerUp: return frame + "pointer up " + at;
    case InputEvent::Kind::PointerMove: return frame + "pointer move " + at;
  }
  return frame;
}

std::string InputScript::KeyName(KeyCode key) {
  // The arrows are looked up first so that their short names win over the runtime's own.
  for (const auto& [name, code] : kArrowNames) {
    if (code == key) return name;
  }
  const int v = static_cast<int>(key);
  if (v >= static_cast<int>(KeyCode::Alpha0) && v <= static_cast<int>(KeyCode::Alpha9)) {
    // Alpha7 is 7 above Alpha0 and gives "7". This relies on the ten digit codes being
    // consecutive.
    return std::string(1, static_cast<char>('0' + v - static_cast<int>(KeyCode::Alpha0)));
  }
  // These have no key line: pad buttons and the pointer are written as events of their own kinds.
  if (key == KeyCode::None || key == KeyCode::Mouse0 || platform::IsJoystickButton(key)) return "";
  return platform::KeyCodeName(key);
}

KeyCode InputScript::KeyFromName(const std::string& name) {
  for (const auto& [text, code] : kArrowNames) {
    if (name == text) return code;
  }
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
    // The reverse of KeyName's digit case: "7" gives Alpha0 + 7.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
  }
  const KeyCode key = platform::KeyCodeFromName(name);
  // Pad buttons and the pointer's own button have lines of their own.
  if (key == KeyCode::Mouse0 || platform::IsJoystickButton(key)) return KeyCode::None;
  return key;
}

std::string InputScript::PadButtonName(KeyCode button) {
  const int index = static_cast<int>(button) - static_cast<int>(KeyCode::JoystickButton0);
  // The index means something only for a pad button, so this test must come before the table is
  // read; another key could give a negative index.
  if (!platform::IsJoystickButton(button)) return "";
  // JoystickButton4 has index 4 and becomes "LB". Buttons past the eleven named ones fall back to
  // the runtime's name.
  if (index < static_cast<int>(kPadButtons.size())) return kPadButtons[static_cast<size_t>(index)];
  return platform::KeyCodeName(button);
}

KeyCode InputScript::PadButtonFromName(const std::string& name) {
  for (size_t i = 0; i < kPadButtons.size(); ++i) {
    // The position in the table is the button number: "Start" is at 7 and gives JoystickButton0 +
    // 7, so reordering the table changes what existing files mean.
    if (name == kPadButtons[i])
      return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + static_cast<int>(i));
  }
  const KeyCode key = platform::KeyCodeFromName(name);
  // A keyboard key's name is refused here, just as KeyFromName refuses pad buttons, so each kind
  // of line accepts its own codes.
  return platform::IsJoystickButton(key) ? key : KeyCode::None;
}

std::string InputScript::PadAxisName(const std::string& axis) {
  for (const auto& [name, runtimeName] : kPadAxes) {
    if (axis == runtimeName) return name;
  }
  return "";
}

std::string InputScript::PadAxisFromName(const std::string& name) {
  for (const auto& [text, runtimeName] : kPadAxes) {
    if (name == text) return runtimeName;
  }
  // ParseEventWords takes the empty string to mean an unknown axis and rejects the line.
  return "";
}

}  // namespace app
