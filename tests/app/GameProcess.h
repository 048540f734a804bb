#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// The game binary, beside this test program.
inline std::filesystem::path Game() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "rumblerow";
}

struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

inline std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a shell command with the homes pointed at |home|, so nothing of the machine's own is
// touched by the games it starts.
inline Outcome RunShell(const std::string& command, const std::filesystem::path& home) {
  const std::filesystem::path out = home.parent_path() / "out.txt", err = home.parent_path() / "err.txt";
  const std::string env = "export HOME='" + home.string() + "' XDG_CONFIG_HOME='" + (home / "config").string() +
                          "' XDG_DATA_HOME='" + (home / "data").string() + "' RUMBLEROW_DATA_DIR='" +
                          (home / "rumble").string() + "' RUMBLEROW_CONFIG_DIR='" + (home / "rumbleconf").string() +
                          "'; ";
  const int status = std::system((env + "(" + command + ") >'" + out.string() + "' 2>'" + err.string() + "'").c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
}

// Runs the game with `args`, its homes pointed at |home|.
inline Outcome RunGame(const std::string& args, const std::filesystem::path& home) {
  return RunShell("'" + Game().string() + "' " + args, home);
}

}  // namespace testing_support
