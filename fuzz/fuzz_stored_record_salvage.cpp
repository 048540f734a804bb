// A stored record as the game meets it: whatever text sits under "inventory", "characters" or
// "options" is loaded, saved back and loaded again through the repositories. What the first
// load kept must survive the save unchanged; a text that could not be read in full must be
// kept aside, byte for byte, before it is written over; and the saved text must read clean.
// The first byte picks the record and whether the rest is Base64-wrapped for it (so the JSON
// reader is reached, not only the Base64 one).
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/CryptoUtils.h"
#include "progress/EncriptedStowboxItemRepository.h"
#include "progress/EncryptedStowboxCharacterRepository.h"
#include "progress/StowboxOptionRepository.h"

namespace {

// The store's own durability has its tests; here it only has to hold texts, fast.
class MapStore final : public platform::KeyValueStore {
 public:
  std::string Get(const std::string& key) override {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
  }
  void Set(const std::string& key, const std::string& value) override { values_[key] = value; }
  bool Has(const std::string& key) override { return values_.count(key) > 0; }

 private:
  std::map<std::string, std::string> values_;
};

template <class Repository>
void LoadSaveLoad(const std::string& key, const std::string& text) {
  auto& store = platform::KeyValueStore::Default();
  store.Set(key, text);
  Repository repository;
  const auto before = repository.Read();
  const auto loaded = repository.Load();
  repository.Save(loaded);

  const auto kept = store.notices().TakeKeptAside();
  if (before.Damaged()) {
    if (kept.size() != 1 || kept[0].key != key) fuzz_support::Fail("a damaged record was not kept aside", text);
    if (store.Get(kept[0].backupKey) != text) fuzz_support::Fail("the kept-aside text differs", text);
  } else if (!kept.empty()) {
    fuzz_support::Fail("a record read in full was kept aside", text);
  }
  const auto after = repository.Read();
  if (after.state != game::RecordState::Loaded || !after.notes.empty()) {
    fuzz_support::Fail("the saved record does not read clean", store.Get(key));
  }
  if (game::RecordJson::Write(after.record->ToJson()) != game::RecordJson::Write(loaded.ToJson())) {
    fuzz_support::Fail("the save changed what was loaded", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz_support::QuietLog();
  platform::KeyValueStore::SetDefault(std::make_unique<MapStore>());
  const uint8_t mode = data[0];
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool wrap = (mode & 4) != 0;
  if (text.empty()) return 0;  // an absent record: nothing to salvage
  switch (mode % 3) {
    case 0:
      LoadSaveLoad<game::EncriptedStowboxItemRepository>("inventory",
                                                         wrap ? game::CryptoUtils::EncryptBase64(text) : text);
      break;
    case 1:
      LoadSaveLoad<game::EncryptedStowboxCharacterRepository>("characters",
                                                              wrap ? game::CryptoUtils::EncryptBase64(text) : text);
      break;
    default: LoadSaveLoad<game::StowboxOptionRepository>("options", text); break;
  }
  return 0;
}
