#include "app/launch/CommandLine.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "app/launch/HelpText.h"
#include "platform/LogFile.h"
#include "platform/NumberText.h"
#include "progress/Difficulty.h"
#include "progress/PlayerSettings.h"

namespace app {
namespace {

std::string Shown(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.string() : std::string("(none: $HOME is not set)");
}

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseNumber(const std::string& text, float& out) { return platform::ParseFloat(text, out); }

bool ParseSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find('x');
  return x != std::string::npos && ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) &&
         w >= 320 && h >= 180 && w <= 7680 && h <= 4320;
}

}  // namespace

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
  Result r;
  LaunchOptions& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        r.error = "option " + a + " needs a value";
        return false;
      }
      if (args[i + 1].empty()) {
        r.error = "option " + a + " needs a value, not an empty one";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--validate-content") {
      o.validateContent = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--help" || a == "-h") {
      o.showHelp = true;
    } else if (a == "--version") {
      o.showVersion = true;
    } else if (a == "--seconds") {
      if (!value(v)) break;
      float s = 0.0f;
      if (!ParseNumber(v, s) || !std::isfinite(s) || s <= 0.0f || s > 1.0e6f) {
        r.error = "--seconds takes game seconds above 0 and at most 1000000, not '" + v + "'";
        break;
      }
      o.seconds = s;
      o.secondsGiven = true;
    } else if (a == "--seed") {
      if (!value(v)) break;
      unsigned s = 0;
      if (!ParseNumber(v, s)) {
        r.error = "--seed takes a whole number from 0 to 4294967295, not '" + v + "'";
        break;
      }
      o.seed = s;
    } else if (a == "--frames") {
      if (!value(v)) break;
      int n = 0;
      if (!ParseNumber(v, n) || n < 1 || n > 10'000'000) {
        r.error = "--frames takes a whole number from 1 to 10000000, not '" + v + "'";
        break;
      }
      o.frames = n;
    } else if (a == "--window") {
      if (!value(v)) break;
      o.windowGiven = true;
      if (!ParseSize(v, o.windowWidth, o.windowHeight)) {
        r.error = "--window takes WIDTHxHEIGHT from 320x180 to 7680x4320, not '" + v + "'";
        break;
      }
    } else if (a == "--scene") {
      if (!value(o.scene)) break;
    } else if (a == "--street" || a == "--stage") {
      if (!value(o.street)) break;
    } else if (a == "--screenshot") {
      if (!value(o.screenshotFile)) break;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) break;
    } else if (a == "--content") {
      if (!value(o.contentDir)) break;
    } else if (a == "--difficulty") {
      if (!value(v)) break;
      o.difficulty = game::DifficultyFromName(v);
      if (!o.difficulty) {
        r.error = "--difficulty takes one of " + game::DifficultyNames() + ", not '" + v + "'";
        break;
      }
    } else if (a == "--bot-skill") {
      if (!value(v)) break;
      const auto skill = BotSkillFromName(v);
      if (!skill) {
        r.error = "--bot-skill takes one of " + BotSkillNames() + ", not '" + v + "'";
        break;
      }
      o.botSkill = *skill;
    } else if (a == "--balance") {
      if (!value(v)) break;
      if (!ParseNumber(v, o.balanceFights) || o.balanceFights < 1 || o.balanceFights > 1'000'000) {
        r.error = "--balance takes a number of fights of at least 1 and at most 1000000, not '" + v + "'";
        break;
      }
      o.headless = true;
    } else if (a == "--jobs") {
      if (!value(v)) break;
      if (!ParseNumber(v, o.jobs) || o.jobs < 1 || o.jobs > 1024) {
        r.error = "--jobs takes a number of fights at once of at least 1 and at most 1024, not '" + v + "'";
        break;
      }
    } else if (a == "--shard") {
      if (!value(v)) break;
      o.shard = BalanceShard::Parse(v, r.error);
      if (!o.shard) break;
    } else if (a == "--balance-merge") {
      // Every argument up to the next option is a file.
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.mergeFiles.push_back(args[++i]);
      if (o.mergeFiles.empty()) {
        r.error = "--balance-merge needs the files the parts of a sharded run printed";
        break;
      }
    } else if (a == "--chart") {
      if (!value(o.chartFile)) break;
    } else if (a == "--chart-add") {
      if (!value(v)) break;
      o.chartCurves.push_back(v);
    } else if (a == "--record") {
      if (!value(o.recordFile)) break;
    } else if (a == "--replay") {
      if (!value(o.replayFile)) break;
    } else if (a == "--private-store") {
      o.privateStore = true;
    } else if (a == "--restore-save") {
      if (!value(o.restoreSave)) break;
    } else if (a == "--stop-at-fight-end") {
      o.stopAtFightEnd = true;
    } else if (a == "--language") {
      if (!value(o.language)) break;  // checked against the content's languages once it is known
    } else {
      r.error = "unknown option '" + a + "'";
      break;
    }
  }
  if (r.error.empty()) r.error = Conflicts(o);
  // The window is always played by hand: say so rather than open it and leave the player guessing.
  if (r.error.empty() && o.autoplay && !o.headless && o.screenshotFile.empty()) {
    r.notes.push_back(
        "--autoplay plays only with --headless or --screenshot; this opens the window for you to play, "
        "and --seconds (how long a headless run lasts) does nothing there");
  }
  return r;
}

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
  if (o.shard && o.shard->count > o.balanceFights) {
    return "--shard " + o.shard->Name() + " splits " + std::to_string(o.balanceFights) +
           " fights into more parts than fights";
  }
  if (o.shard && !o.chartFile.empty())
    return "--chart draws a whole run: give it to --balance-merge, not to one --shard";
  if (!o.mergeFiles.empty() && o.balanceFights > 0)
    return "--balance-merge merges earlier runs; it cannot be combined with --balance";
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
    << Shown(game::PlayerSettings::DefaultPath())
    << "\n"
       "Log file:      "
    << Shown(platform::LogFile::DefaultDirectory() / platform::LogFile::kFileName) << " (the last "
    << platform::LogFile::kRunsKept << " runs are kept)\n";
  return s.str();
}

}  // namespace app
