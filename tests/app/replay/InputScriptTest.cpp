/*
 * Parses replay scripts from strings and checks what comes out: the header values and events of a
 * good text, or the line number and reason for a bad one. Good events are also formatted and
 * parsed again, which ties the writing side to the reading side. The remaining tests hold the
 * limits on frame numbers, line length and the amount of input quoted in a message.
 */
#include <gtest/gtest.h>

#include "app/replay/InputScript.h"
#include "platform/input/InputNames.h"

namespace {

using app::InputEvent;
using app::InputScript;

bool Parse(const std::string& text, InputScript& script, std::string& error) {
  return InputScript::Parse(text, script, error);
}

TEST(InputScriptTest, ReadsTheHeaderAndEveryKindOfEvent) {
  // Besides one line for each kind of event, the text holds two events on the same frame (310), a
  // fractional position and one line ending in \r\n; the parser must take them as they are.
  const std::string text =
      "rumblerow-input 1\n"
      "# a comment, then a blank line\n"
      "\n"
      "seed 7\n"
      "scene 00_MainMenu\n"
      "difficulty hard\n"
      "120 down Return\n"
      "126 up Return\n"
      "300 down Right\n"
      "301 down 4\n"
      "310 pad down A\n"
      "310 pad axis leftx 0.8\n"
      "900 pointer down 640 360\r\n"
      "905 pointer up 640.5 360\n";
  InputScript script;
  std::string error;
  ASSERT_TRUE(Parse(text, script, error)) << error;
  EXPECT_EQ(script.seed, 7u);
  EXPECT_EQ(script.scene, "00_MainMenu");
  EXPECT_EQ(script.difficulty, game::Difficulty::Hard);
  ASSERT_EQ(script.events.size(), 8u);
  EXPECT_EQ(script.events[0].key, platform::KeyCode::Return);
  EXPECT_TRUE(script.events[0].down);
  EXPECT_FALSE(script.events[1].down);
  // Names in a script differ from the code's own: "Right" is RightArrow and "4" is Alpha4, while
  // the pad's "A" is JoystickButton0 and "leftx" is the horizontal axis.
  EXPECT_EQ(script.events[2].key, platform::KeyCode::RightArrow);
  EXPECT_EQ(script.events[3].key, platform::KeyCode::Alpha4);
  EXPECT_EQ(script.events[4].kind, InputEvent::Kind::PadButton);
  EXPECT_EQ(script.events[4].key, platform::KeyCode::JoystickButton0);
  EXPECT_EQ(script.events[5].axis, platform::axes::kHorizontal);
  EXPECT_FLOAT_EQ(script.events[5].value, 0.8f);
  EXPECT_EQ(script.events[6].kind, InputEvent::Kind::PointerDown);
  EXPECT_FLOAT_EQ(script.events[7].position.x, 640.5f);
  EXPECT_EQ(script.events[7].frame, 905);

  // What the recorder writes reads back the same.
  std::string written = script.Header();
  // The first event is appended straight after the header, so Header() has to end its own last
  // line.
  for (const auto& e : script.events) written += InputScript::FormatEvent(e) + "\n";
  InputScript again;
  ASSERT_TRUE(Parse(written, again, error)) << error << "\n" << written;
  ASSERT_EQ(again.events.size(), script.events.size());
  for (size_t i = 0; i < script.events.size(); ++i) {
    // Events are compared by their formatted text, so a difference shows in whatever FormatEvent
    // writes.
    EXPECT_EQ(InputScript::FormatEvent(again.events[i]), InputScript::FormatEvent(script.events[i]));
  }
  EXPECT_EQ(again.Header(), script.Header());
}

TEST(InputScriptTest, RefusesABadFileWithTheLineNumber) {
  const std::string head = "rumblerow-input 1\nseed 7\n";
  struct Case {
    std::string text;
    const char* message;
  };
  // Each message is only a part that the error must contain. Some rows hold well-formed values
  // that are still wrong in their place: JoystickButton0 is a key code but not a key name on a key
  // line, and nan and inf are refused as an axis value and a position. The last row's long line is
  // a comment, so length counts even where the content would be ignored.
  const Case cases[] = {
      {"", "line 1: empty"},
      {"seed 7\n", "line 1: a replay file starts with"},
      {"rumblerow-input 2\n", "line 1: unknown version"},
      {head + "10 down Return\n12 down Foo\n", "line 4: unknown key 'Foo'"},
      {head + "10 down Return\n5 up Return\n", "line 4: frame 5 comes after frame 10"},
      {head + "ten down Return\n", "line 3: expected a frame number"},
      {head + "-4 down Return\n", "line 3: expected a frame number"},
      {head + "10 press Return\n", "line 3: expected down, up, pad or pointer"},
      {head + "10 down\n", "line 3: a key line is"},
      {head + "10 down Return Z\n", "line 3: a key line is"},
      {head + "10 down JoystickButton0\n", "line 3: unknown key"},
      {head + "10 pad down Q\n", "line 3: unknown pad button 'Q'"},
      {head + "10 pad axis rightx 0.5\n", "line 3: unknown pad axis"},
      {head + "10 pad axis leftx 1.5\n", "line 3: a pad axis takes a value from -1 to 1"},
      {head + "10 pad axis leftx nan\n", "line 3: a pad axis takes a value from -1 to 1"},
      {head + "10 pointer tap 1 2\n", "line 3: a pointer goes down, up or move"},
      {head + "10 pointer down 1\n", "line 3: a pointer line is"},
      {head + "10 pointer down inf 2\n", "line 3: a pointer position"},
      {"rumblerow-input 1\nseed -1\n", "line 2: the seed is a whole number"},
      {"rumblerow-input 1\ndifficulty brutal\n", "line 2: the difficulty is one of easy, normal, hard"},
      {"rumblerow-input 1\nscene\n", "line 2: 'scene' takes one value"},
      {head + "10 down Return\nseed 8\n", "line 4: 'seed' belongs before the first event"},
      // Frames that once ran for months or wrapped round to play nothing at all.
      {head + "1000000000000 up Return\n", "line 3: expected a frame number from 0 to 60000000"},
      {head + "9223372036854775807 up Return\n", "line 3: expected a frame number from 0 to 60000000"},
      {head + "60000001 up Return\n", "line 3: expected a frame number from 0 to 60000000"},
      {head + "10 down Return\n# " + std::string(5000, 'x') + "\n", "line 4: longer than 4096 bytes"},
  };
  for (const auto& c : cases) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(Parse(c.text, script, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << "gave: " << error;
  }
}

TEST(InputScriptTest, TheLastFrameAllowedStillPlays) {
  InputScript script;
  std::string error;
  // The text ends without a line break, so this also shows that an unfinished last line is still
  // read. Frame 60000000 is accepted here, while 60000001 is refused in the table above.
  ASSERT_TRUE(Parse("rumblerow-input 1\n60000000 up Return", script, error)) << error;
  ASSERT_EQ(script.events.size(), 1u);
  EXPECT_EQ(script.events[0].frame, InputScript::kMaxFrame);
}

// A 10 MB token used to come back whole in the message, raw bytes and all.
TEST(InputScriptTest, MessagesCutLongWordsAndEscapeTheirBytes) {
  InputScript script;
  std::string error;
  EXPECT_FALSE(Parse("rumblerow-input 1\n10 down \x1b[2J" + std::string(3000, 'K') + "\n", script, error));
  // The word is cut to 40 bytes counted before escaping: the escape byte, the three characters
  // "[2J" and 36 of the 3000 Ks. The escape byte then prints as four characters, so the quoted
  // part comes out longer than 40.
  EXPECT_EQ(error, "line 2: unknown key '\\x1b[2J" + std::string(36, 'K') + "...'");
  EXPECT_FALSE(Parse("rumblerow-input 1\n" + std::string(10u << 20, '7') + " up Return\n", script, error));
  // For a line over the length limit the message quotes nothing of it, so its size cannot reach
  // the error text.
  EXPECT_EQ(error, "line 2: longer than 4096 bytes: not a line of a replay file");
}

}  // namespace
