/*
 * Supplies the build's version string, works out the player's language and restores the static
 * program state to its defaults. A language set explicitly wins over the environment, and English
 * is the last resort.
 */
#include "platform/Application.h"

#include <cstdlib>
#include <utility>

namespace platform {

std::string Application::version() { return RUMBLE_VERSION; }

std::string Application::LanguageFromLocale(const std::string& locale) {
  static const std::pair<const char*, const char*> kLanguages[] = {
      {"en", "English"},    {"es", "Spanish"}, {"fr", "French"},  {"de", "German"},   {"it", "Italian"},
      {"pt", "Portuguese"}, {"nl", "Dutch"},   {"ru", "Russian"}, {"ja", "Japanese"}, {"zh", "Chinese"},
      {"ko", "Korean"},     {"ca", "Catalan"}, {"pl", "Polish"},  {"sv", "Swedish"},  {"tr", "Turkish"}};
  // Keeps the part before the first separator: "es_ES.UTF-8" becomes "es". A bare "es" has no
  // separator and is kept whole.
  const std::string code = locale.substr(0, locale.find_first_of("_.@-"));
  for (const auto& [c, name] : kLanguages) {
    if (code == c) return name;
  }
  return "Unknown";
}

std::string Application::systemLanguage() {
  if (!languageOverride_.empty()) return languageOverride_;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    // Empty, "C" and "POSIX" values name no language, so the next variable is tried: LC_ALL=C with
    // LANG=fr_FR gives French.
    if (value && *value && std::string(value) != "C" && std::string(value) != "POSIX") {
      return LanguageFromLocale(value);
    }
  }
  return "English";
}

void Application::Reset() {
  targetFrameRate_ = -1;
  quitRequested_ = false;
  languageOverride_.clear();
  onFocusLost.Reset();
}

}  // namespace platform
