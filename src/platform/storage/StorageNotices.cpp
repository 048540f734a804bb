/*
 * Holds storage trouble until it is asked for: the unsaved reason stays once set, the kept-aside
 * list empties when taken, and offered messages accumulate.
 */
#include "platform/storage/StorageNotices.h"

#include <utility>

namespace platform {

void StorageNotices::ReportUnsaved(Unsaved why) {
  if (unsaved_ == Unsaved::None) unsaved_ = why;
}

void StorageNotices::ReportKeptAside(KeptAside kept) { keptAside_.push_back(std::move(kept)); }

std::vector<StorageNotices::KeptAside> StorageNotices::TakeKeptAside() { return std::exchange(keptAside_, {}); }

bool StorageNotices::FirstTime(const std::string& message) { return told_.insert(message).second; }

}  // namespace platform
