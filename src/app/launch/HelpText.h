#pragma once
#include <string>
#include <vector>

namespace app {

// What `--help` prints and what the manual page says, written once so the two never disagree:
// the options from LaunchOptionTable, the rest from the tables here.
class HelpText {
 public:
  struct Entry {
    std::string name;
    std::string text;
  };

  static const std::vector<Entry>& Environment();
  static const std::vector<Entry>& Files();
  static const std::vector<Entry>& ExitStatus();

  // The terminal's help: the options and every table above, wrapped to 100 columns.
  static std::string Usage();
  // The same tables as a section 6 manual page in roff; `date` (YYYY-MM-DD) comes from the build,
  // not the clock, so the page repeats.
  static std::string ManPage(const std::string& version, const std::string& date);
};

}  // namespace app
