#pragma once
#include <filesystem>
#include <string>

namespace app {

// The player's settings file lives in the page's memory file system, which a reload empties; its
// text is kept in the browser's storage beside the saved records (under "settings.json") and put
// back before the settings are opened. It is copied whenever the file changed, looked at once a
// second and when the tab is hidden, so a killed tab loses at most the last second's choice. A
// kept text the settings could not read, which they move aside to settings.json.bad, is kept in
// the storage too (under "settings.json.bad"): the memory file would be gone at the next reload.
class WebSettingsMirror {
 public:
  static constexpr const char* kKey = "settings.json";
  static constexpr const char* kAsideKey = "settings.json.bad";
  static constexpr double kCheckSeconds = 1.0;

  explicit WebSettingsMirror(std::filesystem::path file) : file_(std::move(file)) {}

  // Writes the kept text to the file, when there is one.
  void Restore();
  // After the settings were opened: keeps what they moved aside, when they did.
  void KeepMovedAside();
  // Keeps the file's text when it changed since it was last kept.
  void Keep();
  // Keep(), at most once every kCheckSeconds.
  void KeepNowAndThen(double nowSeconds);

 private:
  std::filesystem::path file_;
  std::string kept_;
  double lastCheck_ = 0.0;
};

}  // namespace app
