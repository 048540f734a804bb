// Load and save of each stored record through the real SQLite file store. Every
// save is a synced transaction, so the numbers depend on the disk under the temp
// folder; set RUMBLE_BENCH_DIR to measure another one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/storage/KeyValueStore.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "progress/EncriptedStowboxItemRepository.h"
#include "progress/EncryptedStowboxCharacterRepository.h"
#include "progress/GameSettingsCreator.h"
#include "progress/StowboxOptionRepository.h"

namespace {

// A store file in a fresh directory, set as the default store for one benchmark.
class FileStore {
 public:
  FileStore() {
    // An unset or an empty variable both fall back to the system's temp folder.
    const char* base = std::getenv("RUMBLE_BENCH_DIR");
    std::string pattern = ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
                          "rumble-bench-XXXXXX";
    // mkdtemp replaces the X's inside the string itself, so afterwards pattern holds the real
    // directory name. Without a directory there is nothing to measure, hence the abort.
    if (!mkdtemp(pattern.data())) std::abort();
    directory_ = pattern;
    platform::KeyValueStore::SetDefault(platform::SqliteKeyValueStore::OpenInDirectory(directory_));
  }
  std::string file() const { return (directory_ / platform::SqliteKeyValueStore::kFileName).string(); }
  // The default store is reset before its directory is deleted, so the default is not left on
  // removed files. Passing an error_code keeps a failed removal from throwing out of the
  // destructor.
  ~FileStore() {
    platform::KeyValueStore::ResetDefault();
    std::error_code error;
    std::filesystem::remove_all(directory_, error);
  }

 private:
  std::filesystem::path directory_;
};

// Pads the built-in inventory up to the requested size. If Build supplied 5 items, asking for 100
// would add items.extra.5 to items.extra.99; if it already holds enough, nothing is added.
game::Inventory InventoryOf(int entries) {
  game::Inventory inventory = game::Inventory::Build();
  for (int i = static_cast<int>(inventory.items.size()); i < entries; ++i) {
    inventory.AddItem("items.extra." + std::to_string(i), i);
  }
  return inventory;
}

void BM_SaveInventory(benchmark::State& state) {
  // Declared ahead of the repository so the default store is in place before the repository exists
  // and is torn down after it.
  FileStore store;
  game::EncriptedStowboxItemRepository repository;
  game::Inventory inventory = InventoryOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Changes the record before each save, so no iteration writes back exactly what the last one
    // stored. This small edit is part of the measured time.
    inventory.AddItem("Points", 1);
    repository.Save(inventory);
  }
}
BENCHMARK(BM_SaveInventory)->Arg(5)->Arg(100);

void BM_LoadInventory(benchmark::State& state) {
  FileStore store;
  game::EncriptedStowboxItemRepository repository;
  // Saved once outside the loop, so the timing covers loads alone.
  repository.Save(InventoryOf(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(repository.Load());
}
BENCHMARK(BM_LoadInventory)->Arg(5)->Arg(100);

void BM_SaveCharacters(benchmark::State& state) {
  FileStore store;
  game::EncryptedStowboxCharacterRepository repository;
  // All three constructor arguments are null, so CreateDefaultCharacters has to keep working
  // without them.
  game::Characters characters = game::GameSettingsCreator(nullptr, nullptr, nullptr).CreateDefaultCharacters();
  for (auto _ : state) {
    // Flips the flag between 0 and 1 to vary the saved record; the defaults must hold at least two
    // characters.
    characters.characters[1].locked ^= 1;
    repository.Save(characters);
  }
}
BENCHMARK(BM_SaveCharacters);

void BM_LoadCharacters(benchmark::State& state) {
  FileStore store;
  game::EncryptedStowboxCharacterRepository repository;
  repository.Save(game::GameSettingsCreator(nullptr, nullptr, nullptr).CreateDefaultCharacters());
  for (auto _ : state) benchmark::DoNotOptimize(repository.Load());
}
BENCHMARK(BM_LoadCharacters);

void BM_SaveOptions(benchmark::State& state) {
  FileStore store;
  game::StowboxOptionRepository repository;
  game::Options options;
  for (auto _ : state) {
    options.music ^= 1;
    repository.Save(options);
  }
}
BENCHMARK(BM_SaveOptions);

void BM_LoadOptions(benchmark::State& state) {
  FileStore store;
  game::StowboxOptionRepository repository;
  repository.Save(game::Options{});
  for (auto _ : state) benchmark::DoNotOptimize(repository.Load());
}
BENCHMARK(BM_LoadOptions);

// Opening the store: what the first load of a session pays.
void BM_OpenStore(benchmark::State& state) {
  FileStore store;
  // Puts a record in the file through the default store, so each opening below has something to
  // read.
  platform::KeyValueStore::Default().Set("options", R"({"music":1,"sound":1})");
  for (auto _ : state) {
    // A second store on the same file, built and destroyed in each iteration while the default one
    // stays set: the time covers opening, one read and closing.
    platform::SqliteKeyValueStore opened(store.file());
    benchmark::DoNotOptimize(opened.Get("options"));
  }
}
BENCHMARK(BM_OpenStore);

}  // namespace
