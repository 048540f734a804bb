#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The platform log: four levels, one sink. The default sink writes to stderr;
// tests install a LogRecorder to assert the exact lines the game writes.
class Log {
 public:
  enum class Level { Plain, Warning, Error, Exception };
  using Sink = std::function<void(Level, const std::string&)>;

  static void Info(const std::string& message) { Write(Level::Plain, message); }
  static void Warning(const std::string& message) { Write(Level::Warning, message); }
  static void Error(const std::string& message) { Write(Level::Error, message); }
  static void Exception(const std::string& message) { Write(Level::Exception, message); }
  static void Write(Level level, const std::string& message);

  static void SetSink(Sink sink);
  static void ResetSink();
  // A second receiver of every line, whatever the sink and the minimum level (the log file).
  static void SetTee(Sink tee);
  // Plain lines are chatty in a headless run; the front end may silence them.
  static void SetMinimumLevel(Level level);
  static Level MinimumLevel();
  static const char* LevelName(Level level);
};

// Records every line written while it is alive, then restores the previous sink and minimum
// level (a recorder sees everything; what reaches the terminal afterwards must not change).
class LogRecorder {
 public:
  struct Entry {
    Log::Level level;
    std::string message;
  };
  LogRecorder();
  ~LogRecorder();
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  const std::vector<Entry>& entries() const { return entries_; }
  bool Contains(const std::string& text) const;
  bool Contains(Log::Level level, const std::string& text) const;
  int Count(const std::string& text) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
  Log::Level previousMinimum_;
};

}  // namespace platform
