#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/launch/LaunchOptions.h"

namespace app {

// Every option of rumblerow in one row: its names, what it takes, how it is read into
// LaunchOptions and its help line. The parser, `--help` and the manual page all read these rows,
// so an option is added in one place.
class LaunchOptionTable {
 public:
  enum class Takes {
    Nothing,           // a switch
    OneValue,          // the next argument, which may not be empty or start with "--"
    ValuesUntilOption  // every argument up to the next option (none is the reader's to refuse)
  };
  // Puts |values| into |options|; says what is wrong with them, or nothing.
  using Reader = std::function<std::string(const std::string& flag, const std::vector<std::string>& values,
                                           LaunchOptions& options)>;

  struct Row {
    std::string flag;                  // "--seconds"
    std::vector<std::string> aliases;  // also accepted, not listed: "-h", "--stage"
    Takes takes = Takes::Nothing;
    std::string argument;  // the value's name in the help: "N", "FILES..."; empty for a switch
    std::string text;      // the help line
    bool repeats = false;  // each use adds to the last; otherwise a later use replaces it
    Reader read;
  };

  static const std::vector<Row>& Rows();
  // The row of |name| (a flag or an alias); null when there is none.
  static const Row* Find(const std::string& name);
};

}  // namespace app
