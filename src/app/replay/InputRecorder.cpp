/*
 * Writes the script's header first and then one line for each event, in the text form that
 * InputScript reads back.
 */
#include "app/replay/InputRecorder.h"

namespace app {

bool InputRecorder::Open(const std::filesystem::path& file, const InputScript& header, std::string& error) {
  out_.open(file, std::ios::out | std::ios::trunc);
  if (!out_) {
    error = "cannot write the recording file";
    return false;
  }
  out_ << header.Header() << std::flush;
  return static_cast<bool>(out_);
}

void InputRecorder::Record(const InputEvent& event) {
  // Without an open file, recording does nothing.
  if (!out_.is_open()) return;
  out_ << InputScript::FormatEvent(event) << '\n' << std::flush;
}

}  // namespace app
