/*
 * Builds the table of command-line options. Each row joins a flag and its help text to a function
 * that checks the typed text and stores it in LaunchOptions. Switch and Value wrap simple options
 * into the common Reader signature, while Kept, WholeNumber and the Read functions do the storing.
 * Every reader reports through its returned string: empty means the value was taken, and other
 * text is the message for the user. Rows builds the table once, and Find searches it by flag or
 * alias.
 */
#include "app/launch/LaunchOptionTable.h"

#include <charconv>
#include <cmath>

#include "platform/NumberText.h"
#include "progress/Difficulty.h"

namespace app {
namespace {

using Row = LaunchOptionTable::Row;
using Takes = LaunchOptionTable::Takes;
using Values = std::vector<std::string>;
// Reads the one value of an option that takes one.
using ValueReader = std::function<std::string(const std::string& flag, const std::string& value, LaunchOptions&)>;

// Succeeds only when the whole text is one number: from_chars must report no error and stop
// exactly at the end. "12" passes, while "12a" stops after two characters and fails. Empty text, a
// leading space, a leading '+' and a number too large for T fail as well.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end;
}

// Chosen over the template for a float because a non-template function wins when both match
// equally well. ReadSeconds gets here that way.
bool ParseNumber(const std::string& text, float& out) { return platform::ParseFloat(text, out); }

// Splits at the first 'x' and checks both halves. "1280x720" is cut at index 4 into "1280" and
// "720"; in "1280x720x2" the second half is "720x2", which ParseNumber rejects because of the text
// left over. The && chain leaves the range test until both numbers have been read.
bool ParseSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find('x');
  return x != std::string::npos && ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) &&
         w >= 320 && h >= 180 && w <= 7680 && h <= 4320;
}

// "--frames takes a whole number from 1 to 10000000, not '0'"
std::string Refused(const std::string& flag, const std::string& expected, const std::string& value) {
  return flag + " takes " + expected + ", not '" + value + "'";
}

// Makes the row of an option without a value. The lambda holds only a pointer to the member, so
// one row works on whichever LaunchOptions it is given, and giving the switch twice has the same
// result as giving it once.
Row Switch(std::string flag, bool LaunchOptions::*member, std::string text, std::vector<std::string> aliases = {}) {
  return {std::move(flag),
          std::move(aliases),
          Takes::Nothing,
          "",
          std::move(text),
          false,
          [member](const std::string&, const Values&, LaunchOptions& o) {
            o.*member = true;
            return std::string();
          }};
}

// Makes the row of an option with exactly one value, adapting a ValueReader to the list-taking
// Reader of the table.
Row Value(std::string flag, std::string argument, std::string text, ValueReader read,
          std::vector<std::string> aliases = {}, bool repeats = false) {
  return {std::move(flag),
          std::move(aliases),
          Takes::OneValue,
          std::move(argument),
          std::move(text),
          repeats,
          [read = std::move(read)](const std::string& name, const Values& values, LaunchOptions& o) {
            // Needs at least one value, since front() on an empty list is undefined.
            // Takes::OneValue in the row is what tells the parser to supply it.
            return read(name, values.front(), o);
          }};
}

// A value kept as it is given: a name or a path, checked later by whoever uses it.
ValueReader Kept(std::string LaunchOptions::*member) {
  // Accepts any text, so it always reports success.
  return [member](const std::string&, const std::string& value, LaunchOptions& o) {
    o.*member = value;
    return std::string();
  };
}

// A whole number from |min| to |max|; |expected| says so in the option's own words.
ValueReader WholeNumber(int LaunchOptions::*member, int min, int max, std::string expected) {
  // Captures by copy because the reader lives on in the static table long after the arguments of
  // WholeNumber are gone.
  return [=](const std::string& flag, const std::string& value, LaunchOptions& o) {
    int n = 0;
    // Both limits are allowed values: with 1 and 1024, "1" and "1024" pass, while "0" and "1025"
    // are refused. The member is written only after this test, so a refused value leaves it as it
    // was.
    if (!ParseNumber(value, n) || n < min || n > max) return Refused(flag, expected, value);
    o.*member = n;
    return std::string();
  };
}

std::string ReadSeconds(const std::string& flag, const std::string& value, LaunchOptions& o) {
  float s = 0.0f;
  // The isfinite test is needed for NaN, which would slip past both comparisons because each of
  // them is false for it. Zero is refused, and exactly 1000000 is accepted.
  if (!ParseNumber(value, s) || !std::isfinite(s) || s <= 0.0f || s > 1.0e6f) {
    return Refused(flag, "game seconds above 0 and at most 1000000", value);
  }
  o.seconds = s;
  // Lets LoadReplay tell a typed "--seconds 60" from the default of 60, which are equal in the
  // number alone.
  o.secondsGiven = true;
  return "";
}

std::string ReadSeed(const std::string& flag, const std::string& value, LaunchOptions& o) {
  unsigned s = 0;
  // The range comes from the type: with a 32-bit unsigned, 4294967296 overflows and fails, and
  // from_chars takes no minus sign for unsigned types, so "-1" fails too. Since the seed is
  // optional, 0 is a real seed and differs from none given.
  if (!ParseNumber(value, s)) return Refused(flag, "a whole number from 0 to 4294967295", value);
  o.seed = s;
  return "";
}

std::string ReadWindow(const std::string& flag, const std::string& value, LaunchOptions& o) {
  o.windowGiven = true;
  if (!ParseSize(value, o.windowWidth, o.windowHeight)) {
    return Refused(flag, "WIDTHxHEIGHT from 320x180 to 7680x4320", value);
  }
  return "";
}

std::string ReadDifficulty(const std::string& flag, const std::string& value, LaunchOptions& o) {
  o.difficulty = game::DifficultyFromName(value);
  // The lookup leaves the optional empty for an unknown name, so the stored result itself tells
  // whether to refuse.
  return o.difficulty ? "" : Refused(flag, "one of " + game::DifficultyNames(), value);
}

std::string ReadBotSkill(const std::string& flag, const std::string& value, LaunchOptions& o) {
  const auto skill = BotSkillFromName(value);
  // Unlike the difficulty, botSkill is no optional, so the lookup is tested first and the default
  // Expert stays when the name is unknown.
  if (!skill) return Refused(flag, "one of " + BotSkillNames(), value);
  o.botSkill = *skill;
  return "";
}

std::string ReadBalance(const std::string& flag, const std::string& value, LaunchOptions& o) {
  // Reuses the WholeNumber reader for the range check; being static, it is built on the first use
  // only.
  static const ValueReader fights =
      WholeNumber(&LaunchOptions::balanceFights, 1, 1'000'000, "a number of fights of at least 1 and at most 1000000");
  std::string error = fights(flag, value, o);
  // A balance run implies headless, but only once the number of fights has been accepted.
  if (error.empty()) o.headless = true;
  return error;
}

std::string ReadShard(const std::string&, const std::string& value, LaunchOptions& o) {
  std::string error;
  // Parse words its own message, so it is passed on without Refused, and the flag name is not
  // needed.
  o.shard = BalanceShard::Parse(value, error);
  return error;
}

std::string AddChartCurve(const std::string&, const std::string& value, LaunchOptions& o) {
  // Appends, in step with the row's repeats flag: two uses of --chart-add draw two files, in the
  // order given.
  o.chartCurves.push_back(value);
  return "";
}

std::string AddMergeFiles(const std::string& flag, const Values& files, LaunchOptions& o) {
  // ValuesUntilOption allows an empty list, so the refusal has to happen here. This function
  // already has the full Reader signature, which is why its row is written out instead of going
  // through Value.
  if (files.empty()) return flag + " needs the files the parts of a sharded run printed";
  o.mergeFiles.insert(o.mergeFiles.end(), files.begin(), files.end());
  return "";
}

}  // namespace

const std::vector<Row>& LaunchOptionTable::Rows() {
  using O = LaunchOptions;
  // A static local is built on the first call and never changes afterwards, so the pointers that
  // Find hands out stay valid while the program runs. A new row must keep takes, argument and
  // repeats in agreement with what its reader does.
  static const std::vector<Row> rows = {
      Switch("--headless", &O::headless, "run without a window, as fast as the CPU allows, then print a JSON summary"),
      Switch("--autoplay", &O::autoplay, "a bot plays the fighter (headless demo runs and soak tests)"),
      Value("--seconds", "N", "headless: game seconds to run (default 60)", ReadSeconds),
      Value("--seed", "S", "seed the random generator so a run repeats exactly", ReadSeed),
      Value("--scene", "NAME", "start in the scene content/Scenes/NAME.json (default: the main menu)", Kept(&O::scene)),
      Value("--street", "NAME",
            "the street to fight on (CityStreets, Docks, Subway, or a player street's folder name; also "
            "--stage): the street select opens on it and the fight scene loads it",
            Kept(&O::street), {"--stage"}),
      Value("--screenshot", "FILE", "render off-screen after --frames frames and write a PNG",
            Kept(&O::screenshotFile)),
      Value("--frames", "N", "frames to run before the screenshot (default 120)",
            WholeNumber(&O::frames, 1, 10'000'000, "a whole number from 1 to 10000000")),
      Value("--data-dir", "DIR",
            "where saved progress lives (default $RUMBLEROW_DATA_DIR, else $XDG_DATA_HOME/rumblerow, else "
            "~/.local/share/rumblerow)",
            Kept(&O::dataDir)),
      Value("--content", "DIR", "the content folder (default: the installed or source-tree content/)",
            Kept(&O::contentDir)),
      Value("--difficulty", "NAME", "easy, normal or hard for this run (the saved choice is kept)", ReadDifficulty),
      Value("--bot-skill", "NAME", "how well --autoplay plays: novice, regular or expert (default)", ReadBotSkill),
      Value("--balance", "N",
            "play N fights of the street with seeds S..S+N-1 on every core and print how far they got as one "
            "JSON line (implies --headless)",
            ReadBalance),
      Value("--jobs", "N", "balance run: fights at once (default: one per core)",
            WholeNumber(&O::jobs, 1, 1024, "a number of fights at once of at least 1 and at most 1024")),
      Value("--shard", "I/K",
            "balance run: play only part I of K disjoint parts of the seeds and print a header and "
            "each fight's summary line, for --balance-merge",
            ReadShard),
      {"--balance-merge",
       {},
       Takes::ValuesUntilOption,
       "FILES...",
       "the summary (and --chart) of one run from what its K parts printed",
       true,
       AddMergeFiles},
      Value("--chart", "FILE", "balance run: draw the survival curve as a PNG", Kept(&O::chartFile)),
      Value("--chart-add", "FILE", "also draw the balance summaries saved in FILE (one JSON line each)", AddChartCurve,
            {}, true),
      Value("--record", "FILE", "write every input event with its frame number (fresh profile in memory)",
            Kept(&O::recordFile)),
      Value("--replay", "FILE", "play a recorded or hand-written input file back (fresh profile in memory)",
            Kept(&O::replayFile)),
      Switch("--private-store", &O::privateStore,
             "keep progress in memory only: saves and settings are neither read nor written"),
      Switch("--stop-at-fight-end", &O::stopAtFightEnd, "headless: stop once the fighter falls or clears the street"),
      // Checked against the content's languages once the content folder is known.
      Value("--language", "NAME",
            "a language of the content, e.g. English or Spanish (default: from the system locale)", Kept(&O::language)),
      Value("--window", "WxH", "window size (default 1280x720)", ReadWindow),
      Switch("--fullscreen", &O::fullscreen, "start in fullscreen (F11 toggles)"),
      Switch("--verbose", &O::verbose, "print every log line (default: only warnings and errors)"),
      Switch("--validate-content", &O::validateContent,
             "load every content file, check its references, report what is broken; with "
             "--street DIR, check that player street folder instead"),
      Value("--restore-save", "KEY",
            "bring back a damaged save kept aside as KEY (e.g. inventory.damaged.TIME) once it "
            "reads, keeping what it replaces; then exit",
            Kept(&O::restoreSave)),
      Switch("--version", &O::showVersion, "print the version"),
      Switch("--help", &O::showHelp, "print this help", {"-h"}),
  };
  return rows;
}

// Compares whole names, case included, and returns the first match: "--stage" yields the row of
// "--street", and "--Seed" yields null.
const Row* LaunchOptionTable::Find(const std::string& name) {
  for (const Row& row : Rows()) {
    if (row.flag == name) return &row;
    for (const std::string& alias : row.aliases) {
      if (alias == name) return &row;
    }
  }
  return nullptr;
}

}  // namespace app
