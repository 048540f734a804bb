#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// The log file a player can send us: every line of the platform log, with time and level, in
// $XDG_STATE_HOME/rumblerow/rumblerow.log (else ~/.local/state/rumblerow/). Each run starts a new
// file and the last few runs are kept as rumblerow.1.log, rumblerow.2.log, ... A crash
// (segmentation fault, abort, ...) appends what it can before the process dies.
class LogFile {
 public:
  using EnvironmentLookup = std::function<const char*(const char*)>;

  static constexpr const char* kFileName = "rumblerow.log";
  static constexpr int kRunsKept = 5;
  // A runaway loop of warnings must not fill the disk.
  static constexpr std::uintmax_t kMaxBytes = 8u << 20;

  // Empty when nothing names a directory (no variables, no $HOME).
  static std::filesystem::path DefaultDirectory();
  static std::filesystem::path DefaultDirectory(const EnvironmentLookup& getenv);

  // Moves the earlier runs' files along, starts a new file in |directory| and tees the log into
  // it. False, with the reason in |error|, when the folder or file cannot be made; the game then
  // runs on with the log on stderr alone.
  static bool Open(const std::filesystem::path& directory, std::string& error);
  static void Close();
  // The file being written; empty while none is open.
  static const std::filesystem::path& Path();

  // Writes the crash line and a backtrace into the open file on fatal signals, then lets the
  // signal do what it would have done.
  static void InstallCrashHandler();

 private:
  static void Rotate(const std::filesystem::path& directory);
  static void Append(const std::string& line);
};

}  // namespace platform
