/*
 * Turns the program's arguments into LaunchOptions and holds the help text for them. Parse walks
 * the list once from left to right, and an option that takes a value pulls the next argument
 * through a small lambda that also moves the index on. Number texts must convert as a whole. The
 * first mistake ends the walk with one message in the result's error, so a caller has to look at
 * that before using the options.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/NumberText.h"

namespace app {
namespace {

// Reads a whole number. std::from_chars takes no leading blanks or plus sign and reports overflow
// as an error. For an unsigned T it takes no minus sign either, so --seed -1 is refused instead of
// wrapping round.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  // Both checks are needed: "12abc" converts to 12 without an error but stops at the "a", which
  // only the end pointer shows.
  return ec == std::errc() && ptr == end;
}

bool ParseNumber(const std::string& text, float& out) { return platform::ParseFloat(text, out); }

// Splits at the first x, so "1280x720" gives 1280 and 720, while "1280x720x2" fails because
// "720x2" is not a whole number. Sizes from 320x180 to 7680x4320 pass, both ends included.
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
      // An argument that begins with two dashes counts as the next option, so "--scene --headless"
      // reports that --scene needs a value. A single dash passes: "--seconds -5" gets as far as
      // the range check and its message.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        r.error = "option " + a + " needs a value";
        return false;
      }
      // Stepping the index here keeps the loop from reading the value as an option of its own.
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
    } else if (a == "--help" || a == "-h") {
      o.showHelp = true;
    } else if (a == "--version") {
      o.showVersion = true;
    } else if (a == "--seconds") {
      if (!value(v)) break;
      float s = 0.0f;
      // NaN would slip past both comparisons, since each is false for it, hence the isfinite test.
      if (!ParseNumber(v, s) || !std::isfinite(s) || s <= 0.0f || s > 1.0e6f) {
        r.error = "--seconds takes a positive number of game seconds, not '" + v + "'";
        break;
      }
      o.seconds = s;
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
        r.error = "--frames takes a whole number of at least 1, not '" + v + "'";
        break;
      }
      o.frames = n;
    } else if (a == "--window") {
      if (!value(v)) break;
      if (!ParseSize(v, o.windowWidth, o.windowHeight)) {
        r.error = "--window takes WIDTHxHEIGHT (at least 320x180), not '" + v + "'";
        break;
      }
    } else if (a == "--scene") {
      if (!value(o.scene)) break;
    } else if (a == "--screenshot") {
      if (!value(o.screenshotFile)) break;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) break;
    } else if (a == "--content") {
      if (!value(o.contentDir)) break;
    } else if (a == "--language") {
      if (!value(o.language)) break;
      if (o.language != "English" && o.language != "Spanish") {
        r.error = "--language takes English or Spanish, not '" + o.language + "'";
        break;
      }
    } else {
      r.error = "unknown option '" + a + "'";
      break;
    }
  }
  return r;
}

// The defaults quoted here are plain text, so a change to those in LaunchOptions (60 seconds, 120
// frames, 1280x720) has to be repeated here.
std::string CommandLine::Usage() {
  std::ostringstream s;
  s << "Usage: rumblerow [options]\n"
       "\n"
       "Rumble Row: a side-scrolling street brawler.\n"
       "\n"
       "  --headless            run without a window, as fast as the CPU allows, then print a JSON summary\n"
       "  --autoplay            a bot plays the fighter (headless demo runs and soak tests)\n"
       "  --seconds N           headless: game seconds to run (default 60)\n"
       "  --seed S              seed the random generator so a run repeats exactly\n"
       "  --scene NAME          start in the scene content/Scenes/NAME.json (default: the main menu)\n"
       "  --screenshot FILE     render off-screen after --frames frames and write a PNG\n"
       "  --frames N            frames to run before the screenshot (default 120)\n"
       "  --data-dir DIR        where saved progress lives (default $RUMBLEROW_DATA_DIR,\n"
       "                        else $XDG_DATA_HOME/rumblerow, else ~/.local/share/rumblerow)\n"
       "  --content DIR         the content folder (default: the installed or source-tree content/)\n"
       "  --language NAME       English or Spanish (default: from the system locale)\n"
       "  --window WxH          window size (default 1280x720)\n"
       "  --fullscreen          start in fullscreen (F11 toggles)\n"
       "  --validate-content    load every content file, check its references, report what is broken\n"
       "  --version             print the version\n"
       "  --help                print this help\n";
  return s.str();
}

}  // namespace app
