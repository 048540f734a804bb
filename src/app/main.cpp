/*
 * Parses the command line, answers --help and --version itself, and hands every other run to
 * Launcher::Run, whose result becomes the exit code. A parse error ends with code 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/launch/CommandLine.h"
#include "app/launch/Launcher.h"
#include "app/validate/ContentValidator.h"
#include "platform/Application.h"
#include "platform/resources/Resources.h"

int main(int argc, char** argv) {
  // Skips argv[0], the program name.
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = app::CommandLine::Parse(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "rumblerow: %s\nTry 'rumblerow --help'.\n", parsed.error.c_str());
    return 2;
  }
  for (const std::string& note : parsed.notes) std::fprintf(stderr, "rumblerow: %s\n", note.c_str());
  const app::LaunchOptions& options = parsed.options;
  // Answered before Launcher sets anything up, and help wins over version.
  if (options.showHelp) {
    std::printf("%s", app::CommandLine::Usage().c_str());
    return 0;
  }
  if (options.showVersion) {
    std::printf("%s %s\n", platform::Application::productName().c_str(), platform::Application::version().c_str());
    return 0;
  }
  return app::Launcher::Run(options);
}
