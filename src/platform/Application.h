#pragma once
#include <string>

#include "platform/Event.h"

namespace platform {

// Facts about the running program and the request to quit.
class Application {
 public:
  static std::string productName() { return "Rumble Row"; }
  static std::string version();
  // "English", "Spanish", ... from --language, else LC_ALL / LC_MESSAGES / LANG.
  static std::string systemLanguage();
  static void SetSystemLanguage(const std::string& language) { languageOverride_ = language; }
  // Maps a locale ("es_ES.UTF-8") or a code ("es") to a language name; "Unknown" otherwise.
  static std::string LanguageFromLocale(const std::string& locale);

  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // The window lost the focus or was minimised (the front end raises it).
  static inline Event<> onFocusLost;

  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }
  static void Reset();

 private:
  static inline int targetFrameRate_ = -1;
  static inline bool quitRequested_ = false;
  static inline std::string languageOverride_;
};

}  // namespace platform
