#pragma once
#include <string>
#include <vector>

namespace app {

// What `--help` prints and what the manual page says, written once so the two never disagree.
class HelpText {
 public:
  struct Option {
    std::string flag;      // "--seconds"
    std::string argument;  // "N", or empty
    std::string text;
  };
  struct Entry {
    std::string name;
    std::string text;
  };

  static const std::vector<Option>& Options();
  static const std::vector<Entry>& Environment();
  static const std::vector<Entry>& Files();
  static const std::vector<Entry>& ExitStatus();

  // The terminal's help: every table above, wrapped to 100 columns.
  static std::string Usage();
  // The same tables as a section 6 manual page in roff; `date` (YYYY-MM-DD) comes from the build,
  // not the clock, so the page repeats.
  static std::string ManPage(const std::string& version, const std::string& date);
};

}  // namespace app
