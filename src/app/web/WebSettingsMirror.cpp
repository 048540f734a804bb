/*
 * Carries the settings text between a file and the browser's key-value store. Restore runs once
 * before the settings are opened and KeepMovedAside once after; from then on Keep copies the file
 * whenever its text differs from kept_, the text last restored or sent. Storage failures are
 * logged and never stop the game.
 */
#include "app/web/WebSettingsMirror.h"

#include "platform/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/GuardedFile.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/PlayerPreferences.h"

namespace app {

void WebSettingsMirror::Restore() {
  try {
    // This also sets what Keep compares against, so an unchanged file is not written back to the
    // store.
    kept_ = platform::KeyValueStore::Default().Get(kKey);
  } catch (const platform::StorageError& e) {
    platform::Log::Warning(std::string("settings: the kept settings cannot be read (") + e.what() + ")");
    return;
  }
  if (kept_.empty()) return;
  std::error_code ec;
  // The error code is not looked at here: if the folder cannot be made, the write below fails and
  // reports it.
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::string error;
  if (!platform::AtomicFile::Write(file_, kept_, error)) {
    platform::Log::Warning("settings: the kept settings cannot be put back (" + error + "); using the defaults");
  }
}

void WebSettingsMirror::KeepMovedAside() {
  std::filesystem::path aside = file_;
  aside += ".bad";
  std::string text;
  std::string error;
  const auto read = platform::GuardedFile::Read(aside, {}, game::PlayerPreferences::MaxFileBytes, text, error);
  // Usually there is no such file, and then nothing is stored or logged.
  if (read != platform::GuardedFile::Outcome::Read) return;
  try {
    platform::KeyValueStore::Default().Set(kAsideKey, text);
    platform::Log::Warning(std::string("settings: the unreadable settings are kept in the browser's storage as ") +
                           kAsideKey);
  } catch (const platform::StorageError& e) {
    platform::Log::Warning(std::string("settings: the unreadable settings could not be kept (") + e.what() + ")");
  }
}

void WebSettingsMirror::Keep() {
  std::string text;
  std::string error;
  const auto read = platform::GuardedFile::Read(file_, {}, game::PlayerPreferences::MaxFileBytes, text, error);
  // A file that cannot be read leaves the stored text alone rather than replacing it with an empty
  // one.
  if (read != platform::GuardedFile::Outcome::Read || text == kept_) return;
  kept_ = text;  // a failed write is told once (the store's notices), and tried at the next change
  try {
    platform::KeyValueStore::Default().Set(kKey, text);
  } catch (const platform::StorageError& e) {
    platform::Log::Warning(std::string("settings: not kept (") + e.what() + ")");
  }
}

void WebSettingsMirror::KeepNowAndThen(double nowSeconds) {
  // After a check at 5.0 s, a call at 5.9 s returns at once and one at 6.0 s checks again. Direct
  // calls to Keep do not move this clock.
  if (nowSeconds - lastCheck_ < kCheckSeconds) return;
  lastCheck_ = nowSeconds;
  Keep();
}

}  // namespace app
