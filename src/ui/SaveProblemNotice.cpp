/*
 * Tells the player, one page at a time, that progress is not being saved or that a damaged record
 * was kept aside. Update polls the store's notices each frame and redraws only when something is
 * new. Unread news lives in a flag for the unsaved state and a queue for the kept records; Dismiss
 * removes the page that Show is displaying, so both must keep the same order, with the unsaved
 * notice first. read_ counts the dismissed pages for the page number.
 */
#include "ui/SaveProblemNotice.h"

#include "platform/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "ui/LanguajeManager.h"
#include "ui/TextFormat.h"

namespace game {
namespace {

using Unsaved = platform::StorageNotices::Unsaved;

// The switch has no default, which lets a compiler warn when a new reason is added without a text.
// None and Unavailable share the general text after it.
const char* ReasonKey(Unsaved why) {
  switch (why) {
    case Unsaved::ReadOnly: return "main.save.readonly";
    case Unsaved::Locked: return "main.save.locked";
    case Unsaved::DiskFull: return "main.save.full";
    case Unsaved::AnotherCopy: return "main.save.anothercopy";
    case Unsaved::BrowserRefused: return "main.save.browserrefused";
    case Unsaved::BrowserFull: return "main.save.browserfull";
    case Unsaved::LockNotAFile: return "main.save.locknotafile";
    case Unsaved::LockRefused: return "main.save.lockrefused";
    case Unsaved::None:
    case Unsaved::Unavailable: break;
  }
  return "main.save.unavailable";
}

// "inventory" → "save.record.inventory": what the player calls the record.
std::string RecordText(const std::string& key, const char* what) {
  return LanguajeManager::Text(std::string("save.") + what + "." + key);
}

// Exactly what reading the damaged record kept, and where its original text is.
std::string KeptAsideText(const platform::StorageNotices::KeptAside& kept) {
  const std::string record = RecordText(kept.key, "record");
  // An unreadable record has no counts to report, so its text names what is used in its place.
  if (kept.unreadable) {
    return TextFormat::Format(LanguajeManager::Text("main.save.unreadable"), record, RecordText(kept.key, "fallback"),
                              kept.backupKey);
  }
  // Nothing kept and nothing left out means there are no entries to count, so only the corrections
  // are reported, with the wording chosen by their number.
  if (kept.kept + kept.leftOut == 0) {
    return TextFormat::Format(LanguajeManager::CountedText("main.save.corrected", kept.corrected), record,
                              kept.corrected, kept.backupKey);
  }
  // With 7 entries kept and 2 left out, the pattern receives 7, the total 9 and then 2, followed
  // by the corrections and the backup's key.
  return TextFormat::Format(LanguajeManager::Text("main.save.salvaged"), record, kept.kept, kept.kept + kept.leftOut,
                            kept.leftOut, kept.corrected, kept.backupKey);
}

std::string UnsavedText(Unsaved why) {
  return TextFormat::Format(LanguajeManager::Text("main.save.unsaved"), LanguajeManager::Text(ReasonKey(why)));
}

}  // namespace

SaveProblemNotice::SaveProblemNotice() {
  Expose("Dismiss", [this] { Dismiss(); });
}

void SaveProblemNotice::Deserialize(platform::FieldReader& fields) {
  fields.ReadReference("panel", panel);
  fields.ReadComponent("label", label);
  fields.ReadComponent("pageText", pageText);
  fields.ReadComponent("dismissText", dismissText);
}

// Draws even without news, so the panel starts hidden when there is nothing to tell and the texts
// are in the current language.
void SaveProblemNotice::OnEnable() { Refresh(true); }

void SaveProblemNotice::Update() { Refresh(false); }

void SaveProblemNotice::Refresh(bool always) {
  auto& notices = platform::KeyValueStore::Default().notices();
  auto newlyKept = notices.TakeKeptAside();
  const bool unsavedChanged = notices.unsaved() != shown_;
  if (!always && newlyKept.empty() && !unsavedChanged) return;
  // A changed reason counts as unread even if the earlier one was dismissed: after Locked is
  // dismissed, DiskFull opens the notice again. A change to None withdraws the notice without a
  // click.
  if (unsavedChanged) {
    shown_ = notices.unsaved();
    unsavedUnread_ = shown_ != Unsaved::None;
  }
  // New records join the end, so the page being read does not change under the player.
  for (auto& kept : newlyKept) keptAsideUnread_.push_back(std::move(kept));
  Show();
}

void SaveProblemNotice::Dismiss() {
  if (unsavedUnread_) {
    unsavedUnread_ = false;
  } else if (!keptAsideUnread_.empty()) {
    keptAsideUnread_.erase(keptAsideUnread_.begin());
  } else {
    // A click with nothing unread must not raise read_, or the next page number would start too
    // high.
    return;
  }
  ++read_;
  Show();
}

int SaveProblemNotice::UnreadCount() const {
  return (unsavedUnread_ ? 1 : 0) + static_cast<int>(keptAsideUnread_.size());
}

void SaveProblemNotice::Show() {
  const int unread = UnreadCount();
  // Once all is read the count starts over, so the next notice is page 1 again.
  if (unread == 0) read_ = 0;
  if (panel) panel->SetActive(unread > 0);
  if (label) {
    label->text = unread == 0 ? "" : unsavedUnread_ ? UnsavedText(shown_) : KeptAsideText(keptAsideUnread_.front());
  }
  // With three notices and one dismissed, read_ is 1 and unread is 2, which gives page 2 of 3. A
  // single notice shows no page number.
  const int total = read_ + unread;
  if (pageText) {
    pageText->text = total > 1 ? TextFormat::Format(LanguajeManager::Text("main.save.page"), read_ + 1, total) : "";
  }
  if (dismissText) {
    dismissText->text = unread > 1 ? LanguajeManager::Text("main.save.next") : LanguajeManager::Text("popup.button.ok");
  }
}

}  // namespace game
