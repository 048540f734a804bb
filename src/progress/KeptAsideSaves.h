#pragma once
#include <string>
#include <vector>

namespace game {

// The damaged record texts kept aside under "<key>.damaged.<UTC time>", and bringing one back.
// A text comes back only when it reads as its record; what it replaces is kept aside first,
// under "<key>.replaced.<UTC time>", in the same write, so a restore never loses a save either.
class KeptAsideSaves {
 public:
  struct Backup {
    std::string backupKey;
    std::string key;  // the record it belongs to: "inventory", "characters", "options", "statistics" or "streets"
  };
  enum class Outcome { Restored, NotABackup, Missing, Unreadable, AlreadyInPlace, NotStored };
  struct Result {
    Outcome outcome;
    std::string message;  // for the command line and the log
  };

  // The backups that read as their record and differ from what is stored now, newest first.
  // Empty when the store cannot be read.
  static std::vector<Backup> Restorable();
  // Puts the text under |backupKey| back under its record's key, after checking it reads.
  static Result Restore(const std::string& backupKey);
  // The record key of "<key>.damaged.<time>", or "" when |backupKey| names no backup.
  static std::string RecordKeyOf(const std::string& backupKey);
};

}  // namespace game
