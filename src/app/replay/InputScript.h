#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/replay/InputEvent.h"
#include "progress/Difficulty.h"

namespace app {

// The recorded input of a run as plain text a person can read and write:
//
//   rumblerow-input 1
//   seed 7
//   scene 00_MainMenu
//   difficulty normal
//   120 down Return
//   126 up Return
//   300 pad down A
//   310 pad axis leftx 0.8
//   900 pointer down 640 360
//
// Key names are those of the controls table (Left, Right, Up, Down, Space, Z, Return, 1 ... 5);
// pointer positions are canvas pixels. Blank lines and lines starting with # are skipped.
class InputScript {
 public:
  static constexpr const char* kMagic = "rumblerow-input";
  static constexpr int kVersion = 1;
  // A million seconds at 60 frames a second, the longest run --seconds allows.
  static constexpr long kMaxFrame = 60'000'000;
  // An event line is a few dozen bytes; a comment may say more, but not a book.
  static constexpr std::size_t kMaxLineBytes = 4096;
  // Hours of play with the pointer moving every frame stay well below this.
  static constexpr std::uintmax_t kMaxFileBytes = 32u << 20;

  std::optional<unsigned> seed;
  std::string scene;
  std::optional<game::Difficulty> difficulty;
  std::vector<InputEvent> events;  // in frame order

  // False with |error| naming the line ("line 7: unknown key 'Foo'") when the text is not a
  // valid script; frames must never go backwards nor pass kMaxFrame. Words a message quotes
  // are cut short and their odd bytes escaped.
  static bool Parse(std::string_view text, InputScript& out, std::string& error);
  // Parse over a file, which must be a regular file of at most kMaxFileBytes (a link only
  // within its folder); |error| says why one cannot be read.
  static bool Load(const std::filesystem::path& file, InputScript& out, std::string& error);

  std::string Header() const;
  static std::string FormatEvent(const InputEvent& event);

  // The names scripts use for keys, pad buttons and axes; empty or None when there is none.
  static std::string KeyName(platform::KeyCode key);
  static platform::KeyCode KeyFromName(const std::string& name);
  static std::string PadButtonName(platform::KeyCode button);
  static platform::KeyCode PadButtonFromName(const std::string& name);
  static std::string PadAxisName(const std::string& axis);
  static std::string PadAxisFromName(const std::string& name);
};

}  // namespace app
