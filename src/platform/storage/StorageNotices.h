#pragma once
#include <set>
#include <string>
#include <vector>

namespace platform {

// What the player has to be told about the save store, gathered where it happens and shown
// by the game: why progress is not being kept, and which damaged records were set aside.
class StorageNotices {
 public:
  // BrowserRefused: the browser keeps no data for the page; BrowserFull: its storage is full.
  // LockNotAFile, LockRefused: the data directory's lock cannot be taken, so a second copy
  // could not be kept out (its name is taken by something else; the file system refuses it).
  enum class Unsaved {
    None,
    ReadOnly,
    Locked,
    DiskFull,
    Unavailable,
    AnotherCopy,
    BrowserRefused,
    BrowserFull,
    LockNotAFile,
    LockRefused
  };
  // A damaged record whose stored text was copied to backupKey unchanged, and what reading it
  // kept: nothing at all (unreadable), or so many entries read, left out and values corrected.
  struct KeptAside {
    std::string key;
    std::string backupKey;
    bool unreadable = false;
    int kept = 0;
    int leftOut = 0;
    int corrected = 0;
  };

  // The first reason wins: a store that fell back to memory stays that way.
  void ReportUnsaved(Unsaved why);
  Unsaved unsaved() const { return unsaved_; }

  void ReportKeptAside(KeptAside kept);
  // The records set aside since the last call; each is handed out once.
  std::vector<KeptAside> TakeKeptAside();

  // True the first time |message| is offered, so a problem met by every load of a record is
  // logged once and not once per load.
  bool FirstTime(const std::string& message);

 private:
  Unsaved unsaved_ = Unsaved::None;
  std::vector<KeptAside> keptAside_;
  std::set<std::string> told_;
};

}  // namespace platform
