#pragma once
// Shared by the fuzz targets: quiet logging (a warning per input would swamp the run) and a
// crash that libFuzzer reports with the input when a property fails.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Log.h"

namespace fuzz_support {

inline void QuietLog() {
  static const bool once = [] {
    platform::Log::SetSink([](platform::Log::Level, const std::string&) {});
    return true;
  }();
  (void)once;
}

[[noreturn]] inline void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "property failed: %s\n%s\n", what, detail.c_str());
  std::abort();
}

}  // namespace fuzz_support
