/*
 * Passes each line to an optional tee and then, if its level reaches the minimum, to the current
 * sink. Sink, tee and minimum level are shared by the whole process; a LogRecorder takes over the
 * sink while it lives and keeps the lines in memory.
 */
#include "platform/Log.h"

#include <iostream>

namespace platform {
namespace {

void WriteToStderr(Log::Level level, const std::string& message) {
  if (level == Log::Level::Plain) {
    std::cerr << message << '\n';
  } else {
    std::cerr << Log::LevelName(level) << ": " << message << '\n';
  }
}

// Built on first use, so a line logged during another file's static initialisation still finds a
// sink.
Log::Sink& CurrentSink() {
  static Log::Sink sink = WriteToStderr;
  return sink;
}

Log::Sink& CurrentTee() {
  static Log::Sink tee;
  return tee;
}

Log::Level& MinimumLevelSetting() {
  static Log::Level level = Log::Level::Plain;
  return level;
}

}  // namespace

void Log::Write(Level level, const std::string& message) {
  // Comes before the level test, so the tee also gets lines the sink is spared. An empty
  // std::function tests false.
  if (CurrentTee()) CurrentTee()(level, message);
  // Relies on the order of the enumeration: a minimum of Warning drops Plain and keeps the other
  // three.
  if (static_cast<int>(level) < static_cast<int>(MinimumLevelSetting())) return;
  CurrentSink()(level, message);
}

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void Log::ResetSink() { CurrentSink() = WriteToStderr; }
void Log::SetTee(Sink tee) { CurrentTee() = std::move(tee); }
void Log::SetMinimumLevel(Level level) { MinimumLevelSetting() = level; }
Log::Level Log::MinimumLevel() { return MinimumLevelSetting(); }

const char* Log::LevelName(Level level) {
  switch (level) {
    case Level::Plain: return "log";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
    case Level::Exception: return "exception";
  }
  return "log";
}

LogRecorder::LogRecorder() : previousMinimum_(Log::MinimumLevel()) {
  Log::SetMinimumLevel(Log::Level::Plain);
  // The sink holds a pointer to this recorder, so the destructor has to replace it before entries_
  // is gone.
  Log::SetSink([this](Log::Level level, const std::string& message) { entries_.push_back({level, message}); });
}

LogRecorder::~LogRecorder() {
  Log::ResetSink();
  Log::SetMinimumLevel(previousMinimum_);
}

bool LogRecorder::Contains(const std::string& text) const { return Count(text) > 0; }

bool LogRecorder::Contains(Log::Level level, const std::string& text) const {
  for (const auto& e : entries_) {
    if (e.level == level && e.message.find(text) != std::string::npos) return true;
  }
  return false;
}

// Counts lines, not occurrences: a line holding the text twice adds one. An empty text matches
// every line.
int LogRecorder::Count(const std::string& text) const {
  int n = 0;
  for (const auto& e : entries_) {
    if (e.message.find(text) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace platform
