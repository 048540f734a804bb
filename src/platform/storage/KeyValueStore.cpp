#include "platform/storage/KeyValueStore.h"

#include "platform/storage/DataDirectory.h"
#include "platform/storage/SqliteKeyValueStore.h"

namespace platform {
namespace {

std::unique_ptr<KeyValueStore>& DefaultStore() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}

}  // namespace

KeyValueStore& KeyValueStore::Default() {
  auto& store = DefaultStore();
  if (!store) store = SqliteKeyValueStore::OpenInDirectory(DataDirectory::Resolve());
  return *store;
}

void KeyValueStore::SetDefault(std::unique_ptr<KeyValueStore> store) { DefaultStore() = std::move(store); }

void KeyValueStore::ResetDefault() { DefaultStore().reset(); }

}  // namespace platform
