/*
 * Turns the argument list into launch options, or into one error message. Each argument is looked
 * up in the option table, its values are gathered by the row's rule, and the row's own reader
 * stores them. Only when every argument has been read are the options checked against each other,
 * and notes are added only when that passes too. The help text is completed here with the paths of
 * this machine.
 */
#include "app/launch/CommandLine.h"

#include <map>
#include <set>
#include <sstream>

#include "app/launch/HelpText.h"
#include "app/launch/LaunchOptionTable.h"
#include "platform/LogFile.h"
#include "progress/PlayerPreferences.h"

namespace app {
namespace {

std::string Shown(const std::filesystem::path& path) {
  // An empty folder joined with a file name leaves the bare name, which has no parent path; that
  // is how a missing home folder shows.
  return path.has_parent_path() ? path.string() : std::string("(none: $HOME is not set)");
}

// Only a double dash marks an option, so a value such as -5 is still taken as a value.
bool IsOption(const std::string& arg) { return arg.rfind("--", 0) == 0; }

// The values |row| takes from the arguments after |at|, which moves past them; says what is
// missing, or nothing.
std::string TakeValues(const LaunchOptionTable::Row& row, const std::vector<std::string>& args, size_t& at,
                       std::vector<std::string>& values) {
  const std::string& name = args[at];
  switch (row.takes) {
    case LaunchOptionTable::Takes::Nothing: return "";
    case LaunchOptionTable::Takes::OneValue:
      // A following option is never swallowed as the value, so a forgotten value is reported at
      // the option that lacks it.
      if (at + 1 >= args.size() || IsOption(args[at + 1])) return "option " + name + " needs a value";
      if (args[at + 1].empty()) return "option " + name + " needs a value, not an empty one";
      // Moves the caller's loop index too: an option at 0 with its value at 1 leaves the index at
      // 1, and the loop goes on at 2.
      values.push_back(args[++at]);
      return "";
    case LaunchOptionTable::Takes::ValuesUntilOption:
      while (at + 1 < args.size() && !IsOption(args[at + 1])) values.push_back(args[++at]);
      // No values at all is accepted here; the row's reader gets an empty list and can refuse it.
      return "";
  }
  return "";
}

}  // namespace

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
  Result r;
  std::map<std::string, std::string> given;  // flag → its value, to tell of a value given again
  std::set<std::string> replaced;
  for (size_t i = 0; i < args.size(); ++i) {
    const LaunchOptionTable::Row* row = LaunchOptionTable::Find(args[i]);
    if (!row) {
      r.error = "unknown option '" + args[i] + "'";
      break;
    }
    std::vector<std::string> values;
    r.error = TakeValues(*row, args, i, values);
    if (r.error.empty()) r.error = row->read(row->flag, values, r.options);
    if (!r.error.empty()) break;
    // Repeatable options gather their values, so a second one replaces nothing and needs no note.
    if (row->takes != LaunchOptionTable::Takes::OneValue || row->repeats) continue;
    // try_emplace leaves an earlier value in place, so kept still holds it for the comparison.
    // Giving 5 and then 9 earns a note; giving 5 twice does not.
    auto [kept, first] = given.try_emplace(row->flag, values.front());
    if (!first && kept->second != values.front()) replaced.insert(row->flag);
    kept->second = values.front();
  }
  if (r.error.empty()) r.error = Conflicts(r.options);
  // The options may be only partly filled in on an error, so a caller must look at error before
  // using them.
  if (!r.error.empty()) return r;
  // A later value wins, as in most programs; say so, as the earlier one may be the one meant.
  for (const std::string& flag : replaced) {
    r.notes.push_back(flag + " is given more than once; the last one, '" + given[flag] + "', is the one used");
  }
  // The window is always played by hand: say so rather than open it and leave the player guessing.
  if (r.options.autoplay && !r.options.headless && r.options.screenshotFile.empty()) {
    r.notes.push_back(
        "--autoplay plays only with --headless or --screenshot; this opens the window for you to play, "
        "and --seconds (how long a headless run lasts) does nothing there");
  }
  return r;
}

// Returns the first clash found, so a command line with several shows one message at a time. The
// checks look only at the finished options, which makes the order of the arguments irrelevant.
std::string CommandLine::Conflicts(const LaunchOptions& o) {
  if (!o.recordFile.empty() && !o.replayFile.empty()) return "--record and --replay cannot be used together";
  if (!o.replayFile.empty() && o.autoplay)
    return "--replay and --autoplay cannot be used together: both play the fighter";
  // The bot draws on the game's random numbers, so its presses would not replay the same run.
  if (!o.recordFile.empty() && o.autoplay) return "--record records a person's play; it cannot be used with --autoplay";
  if (!o.recordFile.empty() && !o.screenshotFile.empty()) return "--record cannot be combined with --screenshot";
  if (o.balanceFights > 0 && (!o.recordFile.empty() || !o.replayFile.empty() || !o.screenshotFile.empty())) {
    return "--balance cannot be combined with --record, --replay or --screenshot";
  }
  if (!o.restoreSave.empty() && (o.privateStore || o.headless || !o.screenshotFile.empty() || o.balanceFights > 0)) {
    return "--restore-save changes the saves and exits; it cannot be combined with --private-store, --headless, "
           "--screenshot or --balance";
  }
  if (!o.chartCurves.empty() && o.chartFile.empty()) return "--chart-add needs --chart FILE.png to draw on";
  if (o.shard && o.balanceFights == 0) return "--shard I/K needs a balance run (--balance N) to take its part of";
  // Four parts of three fights are refused, three of three pass. The test above has already dealt
  // with a balance run of 0 fights, which would otherwise get this less helpful message.
  if (o.shard && o.shard->count > o.balanceFights) {
    return "--shard " + o.shard->Name() + " splits " + std::to_string(o.balanceFights) +
           " fights into more parts than fights";
  }
  if (o.shard && !o.chartFile.empty())
    return "--chart draws a whole run: give it to --balance-merge, not to one --shard";
  if (!o.mergeFiles.empty() && o.balanceFights > 0)
    return "--balance-merge merges earlier runs; it cannot be combined with --balance";
  // A chart needs at least one source of data: a balance run, merged files or added curves.
  if (!o.chartFile.empty() && o.balanceFights == 0 && o.chartCurves.empty() && o.mergeFiles.empty()) {
    return "--chart needs a balance run (--balance N), a merged one (--balance-merge FILES) or earlier runs' summaries "
           "(--chart-add FILE)";
  }
  return "";
}

std::string CommandLine::Usage() {
  std::ostringstream s;
  s << HelpText::Usage();
  s << "\n"
       "On this machine:\n"
       "Settings file: "
    << Shown(game::PlayerPreferences::DefaultPath())
    << "\n"
       "Log file:      "
    << Shown(platform::LogFile::DefaultDirectory() / platform::LogFile::kFileName) << " (the last "
    << platform::LogFile::kRunsKept << " runs are kept)\n";
  return s.str();
}

}  // namespace app
