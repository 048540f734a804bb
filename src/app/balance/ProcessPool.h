#pragma once
#include <functional>
#include <string>
#include <vector>

namespace app {

// Runs commands as child processes, at most |width| at once, and hands each one's standard
// output back when it ends. The runtime is single-threaded with process-wide state, so parallel
// fights need processes of their own.
class ProcessPool {
 public:
  struct Finished {
    std::size_t index = 0;  // of the command in the list given
    int exitCode = -1;      // -1 when it could not start or was killed by a signal
    std::string output;     // everything it wrote on stdout
  };
  using OnFinished = std::function<void(const Finished&)>;

  explicit ProcessPool(int width) : width_(width < 1 ? 1 : width) {}
  // Blocks until every command has ended. Children's stderr goes nowhere.
  void RunAll(const std::vector<std::vector<std::string>>& commands, const OnFinished& onFinished);

 private:
  int width_;
};

}  // namespace app
