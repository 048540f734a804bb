#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "app/replay/InputScript.h"

namespace app {

// Writes a run's input events to a replay file as they happen, each line flushed, so a crash
// still leaves the input that led up to it.
class InputRecorder {
 public:
  // False with |error| set when the file cannot be written.
  bool Open(const std::filesystem::path& file, const InputScript& header, std::string& error);
  void Record(const InputEvent& event);
  bool open() const { return out_.is_open(); }

 private:
  std::ofstream out_;
};

}  // namespace app
