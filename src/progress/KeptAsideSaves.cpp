#include "progress/KeptAsideSaves.h"

#include <algorithm>
#include <array>
#include <exception>

#include "platform/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/Characters.h"
#include "progress/EncriptedStowboxItemRepository.h"
#include "progress/EncryptedStowboxCharacterRepository.h"
#include "progress/Inventory.h"
#include "progress/Options.h"
#include "progress/PlayerStatistics.h"
#include "progress/StoredRecord.h"
#include "progress/StowboxOptionRepository.h"
#include "progress/StreetProgress.h"

namespace game {
namespace {

constexpr std::array kRecordKeys{EncriptedStowboxItemRepository::Key, EncryptedStowboxCharacterRepository::Key,
                                 StowboxOptionRepository::Key, PlayerStatistics::Key, StreetProgress::Key};

// Why |text| cannot come back as the record under |key|; "" when it reads.
std::string Unreadable(const std::string& key, const std::string& text) {
  auto why = [](const auto& read) -> std::string {
    if (read.record) return {};
    return read.problem.empty() ? std::string("it is empty") : read.problem;
  };
  if (key == StowboxOptionRepository::Key) {
    return why(StoredRecords::FromStored<Options>(StoredRecords::DecodeJson(text, RecordEncoding::Json)));
  }
  if (key == PlayerStatistics::Key) {
    return why(StoredRecords::FromStored<PlayerStatistics>(StoredRecords::DecodeJson(text, RecordEncoding::Json)));
  }
  if (key == StreetProgress::Key) {
    return why(StoredRecords::FromStored<StreetProgress>(StoredRecords::DecodeJson(text, RecordEncoding::Json)));
  }
  const auto decoded = StoredRecords::DecodeJson(text, RecordEncoding::Base64Json);
  if (key == EncriptedStowboxItemRepository::Key) return why(StoredRecords::FromStored<Inventory>(decoded));
  return why(StoredRecords::FromStored<Characters>(decoded));
}

// "inventory.damaged.20270103T101500Z" → "inventory.replaced.20270103T101500Z".
std::string ReplacedKey(const std::string& key, const std::string& backupKey) {
  return key + ".replaced." + backupKey.substr(StoredRecords::BackupPrefix(key).size());
}

}  // namespace

std::string KeptAsideSaves::RecordKeyOf(const std::string& backupKey) {
  for (const char* key : kRecordKeys) {
    const std::string prefix = StoredRecords::BackupPrefix(key);
    if (backupKey.size() > prefix.size() && backupKey.rfind(prefix, 0) == 0) return key;
  }
  return {};
}

std::vector<KeptAsideSaves::Backup> KeptAsideSaves::Restorable() {
  std::vector<Backup> found;
  auto& store = platform::KeyValueStore::Default();
  try {
    for (const char* key : kRecordKeys) {
      const std::string current = store.Get(key);
      for (const std::string& backupKey : store.KeysStartingWith(StoredRecords::BackupPrefix(key))) {
        const std::string text = store.Get(backupKey);
        if (text != current && Unreadable(key, text).empty()) found.push_back({backupKey, key});
      }
    }
  } catch (const std::exception& error) {
    platform::Log::Error(std::string("The kept-aside saves cannot be listed: ") + error.what());
    return {};
  }
  // The stamp sorts by time.
  std::sort(found.begin(), found.end(), [](const Backup& a, const Backup& b) {
    return a.backupKey.substr(a.key.size()) > b.backupKey.substr(b.key.size());
  });
  return found;
}

KeptAsideSaves::Result KeptAsideSaves::Restore(const std::string& backupKey) {
  const std::string key = RecordKeyOf(backupKey);
  if (key.empty()) {
    return {Outcome::NotABackup,
            "'" + backupKey +
                "' is not a kept-aside save: those are named inventory.damaged.TIME, "
                "characters.damaged.TIME, options.damaged.TIME, statistics.damaged.TIME or streets.damaged.TIME"};
  }
  auto& store = platform::KeyValueStore::Default();
  try {
    if (!store.Has(backupKey)) return {Outcome::Missing, "there is no kept-aside save '" + backupKey + "'"};
    const std::string text = store.Get(backupKey);
    if (const std::string why = Unreadable(key, text); !why.empty()) {
      return {Outcome::Unreadable,
              "'" + backupKey + "' cannot be read as the saved " + key + " (" + why + "), so nothing was changed"};
    }
    const std::string current = store.Get(key);
    if (current == text)
      return {Outcome::AlreadyInPlace, "'" + backupKey + "' is what the saved " + key + " holds already"};
    platform::KeyValueStore::Writes writes{{key, text}};
    std::string kept;
    if (!current.empty()) {
      kept = ReplacedKey(key, backupKey);
      for (int n = 2; store.Has(kept); ++n) kept = ReplacedKey(key, backupKey) + "." + std::to_string(n);
      writes.emplace_back(kept, current);
    }
    store.SetAll(writes);
    const std::string message = "the saved " + key + " is '" + backupKey + "' again" +
                                (kept.empty() ? "" : "; what it held is kept as '" + kept + "'");
    platform::Log::Info("Restore: " + message + ".");
    return {Outcome::Restored, message};
  } catch (const std::exception& error) {
    return {Outcome::NotStored, "'" + backupKey + "' could not be restored: " + error.what()};
  }
}

}  // namespace game
