/*
 * Writes input events as text lines to a file descriptor it owns, using InputScript for the
 * format. Open writes the header, Record adds lines until one fails, and Finish closes the file
 * and reports the first failure.
 */
#include "app/replay/InputRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/storage/GuardedFile.h"

namespace app {

InputRecorder::~InputRecorder() {
  if (fd_ >= 0) ::close(fd_);
}

bool InputRecorder::Open(const std::filesystem::path& file, const InputScript& header, std::string& error) {
  fd_ = platform::GuardedFile::OpenForWriting(file, O_TRUNC, error);
  if (fd_ < 0) {
    error = "cannot write the recording file: " + error;
    return false;
  }
  if (Write(header.Header())) return true;
  error = "cannot write the recording file: " + failure_;
  ::close(fd_);
  fd_ = -1;
  return false;
}

void InputRecorder::Record(const InputEvent& event) {
  if (fd_ < 0 || !failure_.empty()) return;
  if (!Write(InputScript::FormatEvent(event) + '\n')) {
    // Write has just stored the bare reason; the frame goes in front, and Finish builds its
    // sentence around the result.
    failure_ = "at frame " + std::to_string(event.frame) + ": " + failure_;
  }
}

bool InputRecorder::Write(const std::string& text) {
  std::string why;
  if (platform::GuardedFile::WriteAll(fd_, text, why)) return true;
  failure_ = why;
  return false;
}

bool InputRecorder::Finish(std::string& error) {
  // The close comes before the failure_ test so that it happens even after a failed write. A close
  // error is kept when no earlier failure exists.
  if (fd_ >= 0 && ::close(fd_) != 0 && failure_.empty()) failure_ = std::string("at the end: ") + std::strerror(errno);
  fd_ = -1;
  if (failure_.empty()) return true;
  error = "the recording stopped " + failure_ + "; the file holds only the input before that";
  return false;
}

}  // namespace app
