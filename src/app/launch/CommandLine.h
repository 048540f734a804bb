#pragma once
#include <string>
#include <vector>

#include "app/launch/LaunchOptions.h"

namespace app {

// Parses rumblerow's arguments. A bad argument is an error with a message, never a guess.
class CommandLine {
 public:
  struct Result {
    LaunchOptions options;
    std::string error;               // empty when the arguments were fine
    std::vector<std::string> notes;  // arguments that are fine but will not do what they may seem to
  };
  static Result Parse(const std::vector<std::string>& args);
  static std::string Usage();

 private:
  // Options that make no sense together; empty when there are none.
  static std::string Conflicts(const LaunchOptions& options);
};

}  // namespace app
