/*
 * Covers the player's settings file from opening to saving, and the choice of folder for it.
 * PlayerPreferences holds one static set of settings: Open() fills it from a path, Current() gives
 * access to it, and Save() writes to the path last opened. A file that cannot be used as a whole
 * is renamed with ".bad" and defaults take over, while a readable file with bad entries loses just
 * those entries. The log recorder shows which of these the player's log tells of. The last test
 * checks the folder lookup against made-up environments.
 */
#include "progress/PlayerPreferences.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <map>

#include "platform/Log.h"
#include "platform/storage/ConfigDirectory.h"
#include "platform/storage/StorageTestSupport.h"

namespace game {
namespace {

class PlayerPreferencesTest : public ::testing::Test {
 protected:
  // The settings and the opened path outlive a test because they are static. Without the reset,
  // the next test would start with these choices and could save into a folder that is gone.
  void TearDown() override { PlayerPreferences::ResetStatics(); }

  void WriteFile(const std::string& text) { std::ofstream(path()) << text; }
  std::filesystem::path path() const { return folder_ / PlayerPreferences::FileName; }

  platform::testing::TempDirectory folder_;
  platform::LogRecorder log_;
};

TEST_F(PlayerPreferencesTest, EveryChoiceSurvivesASaveAndAnOpen) {
  PlayerPreferences::Open(path());
  auto& settings = PlayerPreferences::Current();
  settings.difficulty = Difficulty::Hard;
  settings.fighter = 3;
  settings.musicVolume = 0.25f;
  settings.language = "Spanish";
  settings.screenShake = false;
  settings.rumble = false;
  settings.windowWidth = 1920;
  settings.windowHeight = 1080;
  settings.fullscreen = true;
  settings.keyBindings["Punch"] = {"Q"};
  settings.padBindings["Jump"] = {"JoystickButton3"};
  settings.keysJumpAndCrouch = true;
  ASSERT_TRUE(PlayerPreferences::Save());

  PlayerPreferences::Open(path());
  const auto& read = PlayerPreferences::Current();
  EXPECT_EQ(read.ToJson(), settings.ToJson());
  EXPECT_EQ(read.difficulty, Difficulty::Hard);
  EXPECT_TRUE(read.keysJumpAndCrouch);
  EXPECT_FALSE(read.rumble);
  // The sound volume was never chosen, and it must come back as unset rather than as a number the
  // player did not pick.
  EXPECT_FALSE(read.sfxVolume.has_value());
  EXPECT_FALSE(std::filesystem::exists(path().string() + ".tmp"));
  EXPECT_TRUE(log_.entries().empty());
}

TEST_F(PlayerPreferencesTest, AMissingFileGivesTheDefaultsWithoutAWord) {
  PlayerPreferences::Open(path());
  EXPECT_EQ(PlayerPreferences::Current().difficulty, Difficulty::Normal);
  EXPECT_EQ(PlayerPreferences::Current().fighter, 0);
  EXPECT_TRUE(log_.entries().empty());
}

TEST_F(PlayerPreferencesTest, AFileThatDoesNotParseIsKeptAsideAndTheDefaultsUsed) {
  WriteFile("{\"difficulty\": \"hard\",");
  PlayerPreferences::Open(path());
  // The text says "hard" before it breaks off, so Normal shows that nothing is taken from a file
  // that does not parse to its end.
  EXPECT_EQ(PlayerPreferences::Current().difficulty, Difficulty::Normal);
  EXPECT_FALSE(std::filesystem::exists(path()));
  EXPECT_EQ(platform::testing::ReadWhole(path().string() + ".bad"), "{\"difficulty\": \"hard\",");
  EXPECT_TRUE(log_.Contains(platform::Log::Level::Warning, "settings.json.bad"));
}

// Each of these once hung the start, ate memory or disk, or was overwritten: now the defaults
// are used at once and the player's file is kept aside, unread and untouched.
TEST_F(PlayerPreferencesTest, ASettingsFileThatIsNotAPlainFileIsKeptAsideUnread) {
  // Opening a FIFO for reading blocks until something writes to it, and /dev/zero never ends, so
  // the kind and size of the file have to be checked before any read.
  const std::pair<const char*, std::function<void(const std::filesystem::path&)>> cases[] = {
      {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"200 MB",
       [](const std::filesystem::path& p) {
         // The temporary stream closes at the end of this statement, so the resize acts on a
         // finished file. 200u << 20 is 209715200 bytes.
         std::ofstream(p) << "{";
         std::filesystem::resize_file(p, 200u << 20);  // sparse: reading it would take the memory
       }},
  };
  for (const auto& [label, plant] : cases) {
    SCOPED_TRACE(label);
    // Clears the file kept aside by the case before, so that the check below cannot be met by a
    // leftover.
    std::filesystem::remove(path().string() + ".bad");
    plant(path());
    PlayerPreferences::Open(path());
    EXPECT_EQ(PlayerPreferences::Current().difficulty, Difficulty::Normal);
    // symlink_status looks at the link itself. A plain exists() would follow the link to /dev/zero
    // and answer for that device instead.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path())));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path().string() + ".bad")));
    EXPECT_TRUE(log_.Contains(platform::Log::Level::Warning, "cannot be read"));
    // Hard also prepares the next case: its check for Normal passes only if Open() puts the
    // defaults back over this choice.
    PlayerPreferences::Current().difficulty = Difficulty::Hard;
    ASSERT_TRUE(PlayerPreferences::Save());  // a fresh, regular file
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path())));
    // The next case needs the name free, since mkfifo and create_symlink both fail on a path that
    // exists.
    std::filesystem::remove(path());
  }
}

TEST_F(PlayerPreferencesTest, ATemporaryLeftByAKilledWriteIsRemovedAtOpen) {
  WriteFile(R"({"difficulty": "hard"})");
  { std::ofstream(path().string() + ".tmp") << R"({"difficulty": "ea)"; }
  PlayerPreferences::Open(path());
  // Hard comes from the complete file; the cut-off temporary is deleted and its "ea" is not used.
  EXPECT_EQ(PlayerPreferences::Current().difficulty, Difficulty::Hard);
  EXPECT_FALSE(std::filesystem::exists(path().string() + ".tmp"));
}

TEST_F(PlayerPreferencesTest, TheFirstFailedWriteIsToldOnceEvenToALateListener) {
  // The settings folder is a file: nothing can be created in it.
  std::ofstream(folder_ / "blocked") << "";
  PlayerPreferences::Open(folder_ / "blocked" / PlayerPreferences::FileName);
  EXPECT_FALSE(PlayerPreferences::Save());
  // One failure comes before anyone listens and one after. A single entry in the list means the
  // problem is neither lost on the late listener nor told again.
  std::vector<std::string> told;
  PlayerPreferences::SetWriteProblemListener([&told](const std::string& file) { told.push_back(file); });
  EXPECT_FALSE(PlayerPreferences::Save());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], (folder_ / "blocked" / PlayerPreferences::FileName).string());
  EXPECT_TRUE(log_.Contains(platform::Log::Level::Warning, "cannot be written"));
}

TEST_F(PlayerPreferencesTest, BadEntriesFallBackAloneAndAreNamedInOneWarning) {
  // Nearly every entry is wrong in its own way: an unknown word, a number out of range, a wrong
  // type, an unknown name or a key already taken. Fighter, sfxVolume and the window's height are
  // good and must survive beside them.
  WriteFile(R"({"difficulty": "brutal", "fighter": 2, "musicVolume": 7, "sfxVolume": 0.5,
      "screenShake": "yes", "window": {"width": 10, "height": 900, "fullscreen": true},
      "colour": "red", "keyBindings": {"Punch": ["Z", "NoSuchKey"], "Kick": ["Z", "X"], "Jump": "Space",
      "Run": []}, "padBindings": {"Jump": ["JoystickButton0", "Q"]}, "language": "Klingon",
      "keysJumpAndCrouch": "on", "rumble": 0})");
  PlayerPreferences::Open(path());
  const auto& s = PlayerPreferences::Current();
  EXPECT_EQ(s.difficulty, Difficulty::Normal);
  EXPECT_EQ(s.fighter, 2);
  // A volume of 7 is dropped, not cut down to the loudest one.
  EXPECT_FALSE(s.musicVolume.has_value());
  EXPECT_EQ(s.sfxVolume, 0.5f);
  EXPECT_TRUE(s.screenShake);
  // The window's fields are judged one by one: the width of 10 gives way to 1280 while the height
  // of 900 beside it is kept.
  EXPECT_EQ(s.windowWidth, 1280);
  EXPECT_EQ(s.windowHeight, 900);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_EQ(s.keyBindings.at("Punch"), std::vector<std::string>{"Z"});
  // Z already punches: two actions on one key keep the first.
  EXPECT_EQ(s.keyBindings.at("Kick"), std::vector<std::string>{"X"});
  // Jump was given as a bare string where a list belongs, so it gets no entry at all. That differs
  // from Run below, whose empty list is an entry.
  EXPECT_EQ(s.keyBindings.count("Jump"), 0u);
  // An empty list is the player's own choice: Run stays without a key.
  EXPECT_EQ(s.keyBindings.at("Run"), std::vector<std::string>{});
  // "Q" names a key of the keyboard, so it is refused in a pad binding and the button before it
  // stays.
  EXPECT_EQ(s.padBindings.at("Jump"), std::vector<std::string>{"JoystickButton0"});
  EXPECT_EQ(s.language, "") << "a language without texts would silently read English";
  EXPECT_FALSE(s.keysJumpAndCrouch);
  EXPECT_TRUE(s.rumble);

  // One log entry has to name all twelve problems. The numbers in brackets count from zero:
  // keyBindings.Kick[0] is the Z that Punch already holds.
  ASSERT_EQ(log_.entries().size(), 1u);
  for (const char* name :
       {"difficulty", "musicVolume", "screenShake", "window.width", "colour", "keyBindings.Punch[1]",
        "keyBindings.Kick[0]", "keyBindings.Jump", "padBindings.Jump[1]", "language", "keysJumpAndCrouch", "rumble"}) {
    EXPECT_TRUE(log_.Contains(name)) << name;
  }
}

TEST_F(PlayerPreferencesTest, WithoutAnOpenedFileNothingIsWritten) {
  PlayerPreferences::Current().difficulty = Difficulty::Easy;
  // With no path opened, Save() has nowhere to write and still reports success, so callers do not
  // take this for a write problem.
  EXPECT_TRUE(PlayerPreferences::Save());
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

TEST_F(PlayerPreferencesTest, ARunsDifficultyIsNotSavedOverThePlayersUnlessThePlayerChoosesAgain) {
  WriteFile(R"({"difficulty": "easy"})");
  PlayerPreferences::Open(path());
  PlayerPreferences::OverrideDifficultyForRun(Difficulty::Hard);
  EXPECT_EQ(PlayerPreferences::Current().difficulty, Difficulty::Hard);
  // A different choice made while the override is in force must still be saved: the file ends up
  // with fighter 2 and the player's own "easy".
  PlayerPreferences::Current().fighter = 2;
  ASSERT_TRUE(PlayerPreferences::Save());
  PlayerPreferences::Open(path());
  EXPECT_EQ(PlayerPreferences::Current().difficulty, Difficulty::Easy);
  EXPECT_EQ(PlayerPreferences::Current().fighter, 2);

  PlayerPreferences::OverrideDifficultyForRun(Difficulty::Hard);
  // A choice made after the override counts as the player's own, so Normal replaces the "easy" in
  // the file.
  PlayerPreferences::Current().difficulty = Difficulty::Normal;
  ASSERT_TRUE(PlayerPreferences::Save());
  PlayerPreferences::Open(path());
  EXPECT_EQ(PlayerPreferences::Current().difficulty, Difficulty::Normal);
}

TEST(ConfigDirectoryTest, ResolvesInTheDocumentedOrder) {
  struct Case {
    std::map<std::string, std::string> environment;
    const char* expected;
  };
  // The game's own variable is used exactly as given, while the two general ones get a folder for
  // the game added. A relative XDG_CONFIG_HOME is passed over in favour of HOME, and with nothing
  // set the path is empty.
  const Case cases[] = {
      {{{"RUMBLEROW_CONFIG_DIR", "/own"}, {"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/own"},
      {{{"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/rumblerow"},
      {{{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/home/p"}}, "/home/p/.config/rumblerow"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    // Takes the place of getenv, with a null pointer for an unset name. The returned text belongs
    // to the case's map, which outlives the call.
    const auto resolved = platform::ConfigDirectory::Resolve([&](const char* name) -> const char* {
      auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(resolved, std::filesystem::path(c.expected));
  }
}

}  // namespace
}  // namespace game
