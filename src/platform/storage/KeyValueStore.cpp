/*
 * Default opens the shared store on first use and keeps it; replacing or resetting it destroys the
 * old one, so references from Default must not be held across either call.
 */
#include "platform/storage/KeyValueStore.h"

namespace platform {
namespace {

std::unique_ptr<KeyValueStore>& DefaultStore() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}

}  // namespace

KeyValueStore& KeyValueStore::Default() {
  auto& store = DefaultStore();
  if (!store) store = OpenDefault();
  return *store;
}

void KeyValueStore::SetDefault(std::unique_ptr<KeyValueStore> store) { DefaultStore() = std::move(store); }

void KeyValueStore::ResetDefault() { DefaultStore().reset(); }

}  // namespace platform
