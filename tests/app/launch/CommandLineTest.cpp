/*
 * Checks how command-line words become options and what the user is told about them. Parse returns
 * the options, an error that is empty on success, and notes about arguments that were accepted but
 * need a word of explanation. The language is checked apart from parsing, by
 * Launcher::LanguageError, against what the content has. The table tests look for a part of each
 * message, so wording outside that part can change freely.
 */
#include <gtest/gtest.h>

#include "app/launch/CommandLine.h"
#include "app/launch/Launcher.h"

namespace {

using app::CommandLine;

TEST(CommandLineTest, ReadsEveryOption) {
  const auto r = CommandLine::Parse({"--headless", "--autoplay", "--seconds", "300", "--seed", "7", "--scene",
                                     "01_Street", "--data-dir", "/tmp/x", "--language", "Spanish", "--window",
                                     "800x600", "--screenshot", "a.png", "--frames", "30"});
  // An assertion, so that a failed parse stops the test with its message before the options are
  // compared.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_FLOAT_EQ(r.options.seconds, 300.0f);
  // The seed is optional because 0 is a valid seed and could not stand for "not given".
  ASSERT_TRUE(r.options.seed.has_value());
  EXPECT_EQ(*r.options.seed, 7u);
  EXPECT_EQ(r.options.scene, "01_Street");
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.language, "Spanish");
  EXPECT_EQ(r.options.windowWidth, 800);
  EXPECT_EQ(r.options.windowHeight, 600);
  EXPECT_EQ(r.options.screenshotFile, "a.png");
  EXPECT_EQ(r.options.frames, 30);
}

TEST(CommandLineTest, EveryLogLineOnlyWithVerbose) {
  EXPECT_FALSE(CommandLine::Parse({}).options.verbose);
  EXPECT_TRUE(CommandLine::Parse({"--verbose"}).options.verbose);
}

TEST(CommandLineTest, RejectsOddArgumentsWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The values sit at or just past the limits, or are only partly numbers: "10s", "1.5" and
  // "800x600x" are refused as a whole, not read up to the first odd character. A word that is
  // itself an option is not taken as a value, so "--seconds --headless" lacks one. An empty value
  // gets a message of its own, different from that for a missing one.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--seconds"}, "needs a value"},
      {{"--seconds", "--headless"}, "needs a value"},
      {{"--seconds", "-3"}, "above 0 and at most 1000000"},
      {{"--seconds", "nan"}, "above 0 and at most 1000000"},
      {{"--seconds", "10s"}, "above 0 and at most 1000000"},
      {{"--seconds", "2000000"}, "above 0 and at most 1000000"},
      {{"--seed", "-1"}, "from 0 to 4294967295"},
      {{"--seed", "99999999999"}, "from 0 to 4294967295"},
      {{"--frames", "0"}, "from 1 to 10000000"},
      {{"--window", "12x7"}, "from 320x180 to 7680x4320"},
      {{"--scene", ""}, "--scene needs a value, not an empty one"},
      {{"--screenshot", ""}, "--screenshot needs a value, not an empty one"},
      {{"--data-dir", ""}, "--data-dir needs a value, not an empty one"},
      {{"--content", ""}, "--content needs a value, not an empty one"},
      {{"--balance", "0"}, "at least 1 and at most 1000000"},
      {{"--jobs", "5000"}, "at least 1 and at most 1024"},
      {{"stray"}, "unknown option 'stray'"},
      {{"--Headless"}, "unknown option '--Headless'"},
      {{"--headless=1"}, "unknown option '--headless=1'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--stage"}, "option --stage needs a value"},
      {{"--restore-save", ""}, "--restore-save needs a value, not an empty one"},
      {{"--seed", "1.5"}, "--seed takes a whole number from 0 to 4294967295, not '1.5'"},
      {{"--frames", "10000001"}, "--frames takes a whole number from 1 to 10000000, not '10000001'"},
      {{"--window", "800x600x"}, "--window takes WIDTHxHEIGHT from 320x180 to 7680x4320, not '800x600x'"},
      {{"--shard", "x"}, "--shard takes I/K"},
      {{"--balance-merge"}, "--balance-merge needs the files the parts of a sharded run printed"},
      {{"--balance-merge", "--headless"}, "--balance-merge needs the files"},
      // The first bad argument is the one told, and nothing after it is read.
      {{"--seed", "x", "--bogus"}, "--seed takes a whole number"},
      {{"--bogus", "--seed", "x"}, "unknown option '--bogus'"},
  };
  for (const auto& c : cases) {
    const auto r = CommandLine::Parse(c.args);
    // The first argument is printed to tell the cases apart, so every case needs at least one.
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.args[0] << " gave: " << r.error;
  }
}

// The languages come from the content's labels files, so a new one needs no code change.
TEST(CommandLineTest, LanguageMustBeOneTheContentHas) {
  // An empty string means the language is accepted. The match is exact, so "spanish" in lower case
  // is refused below.
  EXPECT_EQ(app::Launcher::LanguageError("Spanish"), "");
  EXPECT_EQ(app::Launcher::LanguageError("English"), "");
  const std::string error = app::Launcher::LanguageError("Klingon");
  EXPECT_NE(error.find("(English, Spanish), not 'Klingon'"), std::string::npos) << error;
  EXPECT_NE(app::Launcher::LanguageError("spanish"), "");
}

TEST(CommandLineTest, AutoplayInTheWindowIsExplainedNotIgnored) {
  // Autoplay without --headless or --screenshot still parses, but earns one note that names both
  // --seconds and --headless. Adding either of those two options makes the note go away, as the
  // last two checks show.
  const auto windowed = CommandLine::Parse({"--autoplay", "--seconds", "30"});
  EXPECT_TRUE(windowed.error.empty());
  ASSERT_EQ(windowed.notes.size(), 1u);
  EXPECT_NE(windowed.notes[0].find("--seconds"), std::string::npos) << windowed.notes[0];
  EXPECT_NE(windowed.notes[0].find("--headless"), std::string::npos) << windowed.notes[0];
  EXPECT_TRUE(CommandLine::Parse({"--autoplay", "--headless"}).notes.empty());
  EXPECT_TRUE(CommandLine::Parse({"--autoplay", "--screenshot", "a.png"}).notes.empty());
}

}  // namespace

namespace {

TEST(CommandLineTest, ReadsTheMeasuringOptions) {
  const auto r =
      app::CommandLine::Parse({"--balance", "200", "--difficulty", "hard", "--bot-skill", "novice", "--seed", "40",
                               "--jobs", "4", "--chart", "c.png", "--chart-add", "a.jsonl", "--chart-add", "b.jsonl"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);  // a balance run is always headless
  EXPECT_EQ(r.options.balanceFights, 200);
  EXPECT_EQ(r.options.difficulty, game::Difficulty::Hard);
  EXPECT_EQ(r.options.botSkill, app::BotSkill::Novice);
  EXPECT_EQ(r.options.jobs, 4);
  EXPECT_EQ(r.options.chartFile, "c.png");
  // Each --chart-add appends a file, and the order given is kept.
  EXPECT_EQ(r.options.chartCurves, (std::vector<std::string>{"a.jsonl", "b.jsonl"}));

  const auto replay = app::CommandLine::Parse({"--replay", "r.txt", "--seconds", "30"});
  ASSERT_EQ(replay.error, "");
  EXPECT_EQ(replay.options.replayFile, "r.txt");
  // Tells a length the user asked for from the default one, which the value of seconds alone could
  // not do.
  EXPECT_TRUE(replay.options.secondsGiven);
  EXPECT_FALSE(app::CommandLine::Parse({}).options.secondsGiven);
  // With no --bot-skill the bot plays as an expert.
  EXPECT_EQ(app::CommandLine::Parse({}).options.botSkill, app::BotSkill::Expert);
}

TEST(CommandLineTest, RefusesBadMeasuringOptionsNamingWhatIsAllowed) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The first cases are bad values, and names must match in case, so "Normal" is refused. The
  // later ones are options that are fine alone but clash or lack a partner: a replay and autoplay
  // would both play the fighter, and --chart-add has nothing to add to without --chart. In the
  // last case only --headless is given, yet the message lists --private-store too, as it names the
  // whole set that --restore-save refuses.
  const Case cases[] = {
      {{"--difficulty", "brutal"}, "--difficulty takes one of easy, normal, hard, not 'brutal'"},
      {{"--difficulty", "Normal"}, "one of easy, normal, hard"},
      {{"--bot-skill", "godlike"}, "--bot-skill takes one of novice, regular, expert, not 'godlike'"},
      {{"--balance", "0"}, "at least 1"},
      {{"--balance", "-5"}, "at least 1"},
      {{"--balance", "lots"}, "at least 1"},
      {{"--jobs", "0"}, "at least 1"},
      {{"--record", "a.txt", "--replay", "b.txt"}, "cannot be used together"},
      {{"--replay", "b.txt", "--autoplay"}, "both play the fighter"},
      {{"--record", "a.txt", "--autoplay"}, "cannot be used with --autoplay"},
      {{"--record", "a.txt", "--screenshot", "a.png"}, "--record cannot be combined with --screenshot"},
      {{"--balance", "3", "--replay", "b.txt"}, "--balance cannot be combined"},
      {{"--chart-add", "a.jsonl"}, "--chart-add needs --chart"},
      {{"--chart", "c.png"}, "--chart needs a balance run"},
      {{"--restore-save"}, "--restore-save needs a value"},
      {{"--restore-save", "inventory.damaged.1", "--private-store"}, "--restore-save changes the saves and exits"},
      {{"--restore-save", "inventory.damaged.1", "--headless"}, "cannot be combined with --private-store, --headless"},
  };
  for (const auto& c : cases) {
    const auto r = app::CommandLine::Parse(c.args);
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.args[0] << " gave: " << r.error;
  }
}

}  // namespace

namespace {

// A value given again replaces the earlier one, and the player is told which one counts; options
// meant to be repeated add up without a word.
TEST(CommandLineTest, RepeatedOptionsKeepTheLastValueAndSaySo) {
  struct Case {
    std::vector<std::string> args;
    const char* note;  // empty: no note
  };
  // A note appears only when a repeat changes the value: the same seed twice, or a plain switch
  // twice, stays silent. An alias counts as its option, so --street followed by --stage is a
  // repeat and is reported under the name --street.
  const Case cases[] = {
      {{"--seed", "1", "--seed", "2"}, "--seed is given more than once; the last one, '2', is the one used"},
      {{"--street", "Docks", "--stage", "Subway"}, "--street is given more than once; the last one, 'Subway'"},
      {{"--seed", "3", "--seed", "3"}, ""},
      {{"--headless", "--headless"}, ""},
      {{"--chart", "c.png", "--chart-add", "a.jsonl", "--chart-add", "b.jsonl"}, ""},
      {{"--balance-merge", "a.txt", "b.txt", "--balance-merge", "c.txt"}, ""},
  };
  for (const auto& c : cases) {
    const auto r = CommandLine::Parse(c.args);
    ASSERT_EQ(r.error, "") << c.args[0];
    if (*c.note == '\0') {
      // gtest evaluates the streamed text only when the check fails, and then there is at least
      // one note, so front() is never called on an empty list.
      EXPECT_TRUE(r.notes.empty()) << c.args[0] << " noted: " << r.notes.front();
    } else {
      // An assertion, because the next line reads the first note and must not run when there is
      // none.
      ASSERT_EQ(r.notes.size(), 1u) << c.args[0];
      EXPECT_NE(r.notes[0].find(c.note), std::string::npos) << r.notes[0];
    }
  }
  // The table above checks only the notes; from here on the values kept are checked as well.
  EXPECT_EQ(*CommandLine::Parse({"--seed", "1", "--seed", "2"}).options.seed, 2u);
  EXPECT_EQ(CommandLine::Parse({"--street", "Docks", "--stage", "Subway"}).options.street, "Subway");
  EXPECT_EQ(
      CommandLine::Parse({"--chart", "c.png", "--chart-add", "a.jsonl", "--chart-add", "b.jsonl"}).options.chartCurves,
      (std::vector<std::string>{"a.jsonl", "b.jsonl"}));
  // One --balance-merge takes the file names after it up to the next option, and a second one adds
  // to the same list: two files and one more make three.
  EXPECT_EQ(CommandLine::Parse({"--balance-merge", "a.txt", "b.txt", "--balance-merge", "c.txt"}).options.mergeFiles,
            (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
}

TEST(CommandLineTest, AliasesReadAsTheirOption) {
  EXPECT_TRUE(CommandLine::Parse({"-h"}).options.showHelp);
  // There is no separate option field for --stage: its value lands in street.
  EXPECT_EQ(CommandLine::Parse({"--stage", "Docks"}).options.street, "Docks");
}

}  // namespace
