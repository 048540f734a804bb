#include "ui/SaveProblemNotice.h"

#include "platform/resources/FieldReader.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "ui/LanguajeManager.h"
#include "ui/TextFormat.h"

namespace game {
namespace {

using Unsaved = platform::StorageNotices::Unsaved;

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
  if (kept.unreadable) {
    return TextFormat::Format(LanguajeManager::Text("main.save.unreadable"), record, RecordText(kept.key, "fallback"),
                              kept.backupKey);
  }
  if (kept.kept + kept.leftOut == 0) {
    return TextFormat::Format(LanguajeManager::Text("main.save.corrected"), record, kept.corrected, kept.backupKey);
  }
  return TextFormat::Format(LanguajeManager::Text("main.save.salvaged"), record, kept.kept, kept.kept + kept.leftOut,
                            kept.leftOut, kept.corrected, kept.backupKey);
}

}  // namespace

void SaveProblemNotice::Deserialize(platform::FieldReader& fields) { fields.ReadComponent("label", label); }

void SaveProblemNotice::Awake() {
  if (!label) label = GetComponent<platform::Text>();
}

void SaveProblemNotice::OnEnable() { Refresh(true); }

void SaveProblemNotice::Update() { Refresh(false); }

void SaveProblemNotice::Refresh(bool always) {
  if (!label) return;
  auto& notices = platform::KeyValueStore::Default().notices();
  const auto newlyKept = notices.TakeKeptAside();
  if (!always && newlyKept.empty() && notices.unsaved() == shown_) return;
  shown_ = notices.unsaved();
  for (const auto& kept : newlyKept) {
    if (!keptAside_.empty()) keptAside_ += "\n";
    keptAside_ += KeptAsideText(kept);
  }
  std::string text;
  if (notices.unsaved() != Unsaved::None) {
    text = TextFormat::Format(LanguajeManager::Text("main.save.unsaved"),
                              LanguajeManager::Text(ReasonKey(notices.unsaved())));
  }
  if (!keptAside_.empty()) text += (text.empty() ? "" : "\n") + keptAside_;
  label->text = text;
}

}  // namespace game
