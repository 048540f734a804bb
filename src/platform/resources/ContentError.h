#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// Malformed content: names the file and the JSON location. Caught where a resource is loaded,
// logged, and the resource reads as missing.
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& pointer, const std::string& message)
      : std::runtime_error(file + ": at " + (pointer.empty() ? "/" : pointer) + ": " + message),
        file_(file),
        pointer_(pointer) {}
  const std::string& file() const { return file_; }
  const std::string& pointer() const { return pointer_; }

 private:
  std::string file_;
  std::string pointer_;
};

}  // namespace platform
