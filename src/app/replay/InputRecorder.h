#pragma once
#include <filesystem>
#include <string>

#include "app/replay/InputScript.h"

namespace app {

// Writes a run's input events to a replay file as they happen, each line written at once, so
// a crash still leaves the input that led up to it. The first write that fails (a full disk)
// stops the recording; Finish then says so, for a torn file must not pass as a recording.
class InputRecorder {
 public:
  InputRecorder() = default;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;
  ~InputRecorder();

  // False with |error| set when the file cannot be written (a link, FIFO or device there too).
  bool Open(const std::filesystem::path& file, const InputScript& header, std::string& error);
  void Record(const InputEvent& event);
  bool open() const { return fd_ >= 0; }
  // Closes the file; false with |error| naming the frame and the reason when it is not whole.
  bool Finish(std::string& error);

 private:
  bool Write(const std::string& text);
  int fd_ = -1;
  std::string failure_;
};

}  // namespace app
