/*
 * Checks where saved data goes and that the default store really lands there. Resolve is fed
 * made-up environments through a lookup function, so the real environment plays no part. The
 * second test sets an override, lets KeyValueStore::Default() open a store under it, and reads the
 * record back through a freshly opened one. The override and the default store are shared by the
 * whole process, so the fixture clears both after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/storage/DataDirectory.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "platform/storage/StorageTestSupport.h"

namespace platform {
namespace {

struct ResolveCase {
  std::map<std::string, std::string> environment;
  const char* expected;
};

class DataDirectoryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    DataDirectory::ClearOverride();
    KeyValueStore::ResetDefault();
  }
};

TEST_F(DataDirectoryTest, ResolvesInTheDocumentedOrder) {
  const std::map<std::string, std::string> all = {
      {"RUMBLEROW_DATA_DIR", "/saves/own"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/player"}};
  // An empty RUMBLEROW_DATA_DIR counts as unset, but a relative one is taken as it stands, unlike
  // XDG_DATA_HOME. With no variable set the result is an empty path.
  const ResolveCase cases[] = {
      {all, "/saves/own"},
      {{{"RUMBLEROW_DATA_DIR", "relative/saves"}}, "relative/saves"},
      {{{"RUMBLEROW_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/player"}}, "/xdg/rumblerow"},
      {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/player"}}, "/xdg/rumblerow"},
      // a relative or empty XDG_DATA_HOME is ignored
      {{{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/player"}}, "/home/player/.local/share/rumblerow"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/player"}}, "/home/player/.local/share/rumblerow"},
      {{{"HOME", "/home/player"}}, "/home/player/.local/share/rumblerow"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    // Answers as getenv does: null for a missing name, "" for one that is set but empty.
    auto lookup = [&](const char* name) -> const char* {
      auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DataDirectory::Resolve(lookup), std::filesystem::path(c.expected));
  }

  // The override must win even with all three variables set.
  DataDirectory::SetOverride("/from/the/command/line");
  EXPECT_EQ(DataDirectory::Resolve([&](const char* name) -> const char* {
              auto it = all.find(name);
              return it == all.end() ? nullptr : it->second.c_str();
            }),
            std::filesystem::path("/from/the/command/line"));
}

TEST_F(DataDirectoryTest, TheDefaultStoreOpensInTheDataDirectoryOnFirstUse) {
  testing::TempDirectory directory;
  DataDirectory::SetOverride(directory / "data");
  // Drops any default store opened earlier, so the next Default() call has to open one under the
  // override.
  KeyValueStore::ResetDefault();
  KeyValueStore::Default().Set("options", R"({"music":1,"sound":1})");
  EXPECT_TRUE(std::filesystem::exists(directory / "data" / SqliteKeyValueStore::kFileName));
  // Without this reset the Get below could be answered by the same store object instead of the
  // file.
  KeyValueStore::ResetDefault();
  EXPECT_EQ(KeyValueStore::Default().Get("options"), R"({"music":1,"sound":1})");

  KeyValueStore::SetDefault(std::make_unique<SqliteKeyValueStore>(SqliteKeyValueStore::kInMemory));
  EXPECT_EQ(KeyValueStore::Default().Get("options"), "");
}

}  // namespace
}  // namespace platform
