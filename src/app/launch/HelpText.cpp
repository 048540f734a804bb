/*
 * Builds the terminal help and the manual page from the same rows. Usage pads names into a column
 * and wraps the text beside them, while ManPage leaves the layout to roff and only escapes the
 * text. Both walk the option table first and then the environment, file and exit status tables, so
 * an entry added to one of those appears in both outputs.
 */
#include "app/launch/HelpText.h"

#include <sstream>

#include "app/launch/LaunchOptionTable.h"

namespace app {
namespace {

constexpr std::size_t kColumns = 100;
// Row pads names up to this column and Wrapped indents further lines to it, so the two must share
// the value.
constexpr std::size_t kTextColumn = 24;

// Words of `text` on lines of at most kColumns, every line but the first indented to the text column.
std::string Wrapped(const std::string& text, std::size_t firstColumn) {
  // Reading word by word turns any run of spaces or line breaks in the text into a single space.
  std::istringstream words(text);
  std::string out;
  std::string word;
  std::size_t column = firstColumn;
  bool lineEmpty = true;
  while (words >> word) {
    // The 1 is the space before the word. At column 95 a word of 4 letters ends exactly at 100 and
    // stays; one of 5 moves down. A word too long for any line is left whole, since an empty line
    // never breaks.
    if (!lineEmpty && column + 1 + word.size() > kColumns) {
      out += "\n" + std::string(kTextColumn, ' ');
      column = kTextColumn;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineEmpty = false;
  }
  return out;
}

// A row of the help: the name in the first columns, the text beside it (below when it is too long).
void Row(std::ostringstream& s, const std::string& name) {
  s << "  " << name;
  const std::size_t used = 2 + name.size();
  // Keeps at least two spaces between name and text. A name of 20 letters uses 22 columns and gets
  // two spaces; one of 21 sends the text to the next line, at the same column.
  if (used + 1 < kTextColumn) {
    s << std::string(kTextColumn - used, ' ');
  } else {
    s << "\n" << std::string(kTextColumn, ' ');
  }
}

void Table(std::ostringstream& s, const char* title, const std::vector<HelpText::Entry>& entries) {
  s << "\n" << title << ":\n";
  for (const auto& e : entries) {
    Row(s, e.name);
    s << Wrapped(e.text, kTextColumn) << "\n";
  }
}

// roff takes a leading dot or quote as a request and a backslash as an escape; hyphens in options
// must stay hyphens, not become dashes.
std::string Roff(const std::string& text) {
  // Escapes are added in one pass over the input, so the backslashes written here are not escaped
  // again.
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  // The zero-width \& makes the line start with something other than a control character and
  // prints nothing. Looking at the front of out is enough, as no replacement above begins with a
  // dot or a quote.
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

void ManTable(std::ostringstream& s, const char* section, const std::vector<HelpText::Entry>& entries) {
  s << ".SH " << section << "\n";
  // .TP takes the next line as the tag and what follows as its indented text, so name and text
  // must stay on separate lines.
  for (const auto& e : entries) s << ".TP\n.B " << Roff(e.name) << "\n" << Roff(e.text) << "\n";
}

}  // namespace

const std::vector<HelpText::Entry>& HelpText::Environment() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::vector<Entry> environment = {
      {"RUMBLEROW_CONFIG_DIR", "the folder of settings.json (default $XDG_CONFIG_HOME/rumblerow)"},
      {"RUMBLEROW_DATA_DIR", "the folder of the saved progress, when --data-dir is not given"},
      {"RUMBLEROW_CONTENT", "the content folder, when --content is not given"},
      {"RUMBLEROW_ANALYTICS_MAX_BYTES", "the size at which the analytics queue file is rotated (default 256 KB)"},
      {"XDG_CONFIG_HOME", "the base of the settings folder (default ~/.config)"},
      {"XDG_DATA_HOME", "the base of the saved progress folder (default ~/.local/share)"},
      {"XDG_STATE_HOME", "the base of the log folder (default ~/.local/state)"},
      {"LC_ALL, LC_MESSAGES, LANG", "the language of the texts, when neither --language nor the settings name one"},
  };
  return environment;
}

const std::vector<HelpText::Entry>& HelpText::Files() {
  static const std::vector<Entry> files = {
      {"$XDG_CONFIG_HOME/rumblerow/settings.json",
       "the player's settings: volumes, language, screen shake, vsync, window, controls, difficulty, fighter"},
      {"$XDG_DATA_HOME/rumblerow/progress.db", "saved progress: coins, items, fighters, the audio switches"},
      {"$XDG_DATA_HOME/rumblerow/analytics-queue.jsonl", "analytics events waiting to be sent"},
      {"$XDG_STATE_HOME/rumblerow/rumblerow.log",
       "this run's log; rumblerow.1.log to rumblerow.4.log are the runs before. A crash appends the signal and a "
       "call stack"},
  };
  return files;
}

const std::vector<HelpText::Entry>& HelpText::ExitStatus() {
  static const std::vector<Entry> statuses = {
      {"0", "the game ended normally (or --help, --version, a clean --validate-content, a restored save)"},
      {"1",
       "the game could not run: broken content, an unknown scene, saves held by another copy, a failed "
       "screenshot, a save that could not be restored"},
      {"2", "a bad command line, replay or recording file"},
  };
  return statuses;
}

std::string HelpText::Usage() {
  std::ostringstream s;
  s << "Usage: rumblerow [options]\n\nRumble Row: a side-scrolling street brawler.\n\n";
  for (const auto& o : LaunchOptionTable::Rows()) {
    // The argument is joined to the flag before the width is measured, so a long placeholder can
    // push the text below.
    Row(s, o.argument.empty() ? o.flag : o.flag + " " + o.argument);
    s << Wrapped(o.text, kTextColumn) << "\n";
  }
  Table(s, "Environment", Environment());
  Table(s, "Files", Files());
  Table(s, "Exit status", ExitStatus());
  return s.str();
}

std::string HelpText::ManPage(const std::string& version, const std::string& date) {
  std::ostringstream s;
  s << ".TH RUMBLEROW 6 \"" << date << "\" \"Rumble Row " << Roff(version) << "\" \"Games\"\n"
    << ".SH NAME\nrumblerow \\- side\\-scrolling street brawler\n"
    << ".SH SYNOPSIS\n.B rumblerow\n[\\fIoptions\\fR]\n"
    << ".SH DESCRIPTION\nWalk the street and beat the authored waves of thugs, each closed by a boss.\n"
       "Without options the game opens a window on the main menu.\n"
    << ".SH OPTIONS\n";
  for (const auto& o : LaunchOptionTable::Rows()) {
    s << ".TP\n.B " << Roff(o.flag);
    // The font switches to italic and back are written outside Roff, which would turn their
    // backslashes into printed ones.
    if (!o.argument.empty()) s << " \\fI" << Roff(o.argument) << "\\fR";
    s << "\n" << Roff(o.text) << "\n";
  }
  // The section titles are in capitals here, as manual pages have them, but the entries are those
  // of Usage.
  ManTable(s, "ENVIRONMENT", Environment());
  ManTable(s, "FILES", Files());
  ManTable(s, "EXIT STATUS", ExitStatus());
  return s.str();
}

}  // namespace app
