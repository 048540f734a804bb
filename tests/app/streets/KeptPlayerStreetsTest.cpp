/*
 * Follows a player's street from the picked files to a playable entry, through a simulated page
 * reload and into the street select window. Take returns the outcome of a pick, while the lasting
 * effects are spread over the streets folder, the key-value store and the global list of found
 * streets. A reload wipes the folder and the list, so what Mount brings back must come from the
 * store. The tests cover a good pick, one too big to keep, broken and refused picks, damaged
 * stored entries and the window itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/streets/KeptPlayerStreets.h"
#include "enemies/PlayerStreets.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "scenarios/GameScenarioTest.h"
#include "ui/StreetSelectWindow.h"

namespace app {
namespace {

namespace fs = std::filesystem;
// parent_path() leaves the content folder only if the macro has no trailing slash; with one, it
// would merely drop the slash.
const fs::path kBackyard = fs::path(RUMBLE_SOURCE_CONTENT_DIR).parent_path() / "examples/streets/Backyard";

// The example street as the browser's picker hands it over: each file by its name alone.
std::vector<PickedStreet::File> PickedBackyard() {
  std::vector<PickedStreet::File> files;
  // The iterator gives files in no fixed order, so nothing here may depend on which comes first.
  for (const auto& entry : fs::recursive_directory_iterator(kBackyard)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    files.push_back({entry.path().filename().string(), entry.file_size(), text.str()});
  }
  return files;
}

// The example with its wave table's |from| changed to |to|.
std::vector<PickedStreet::File> WithWaves(const std::string& from, const std::string& to) {
  auto files = PickedBackyard();
  for (auto& file : files) {
    if (file.name != "Waves.json") continue;
    // Only the first match is changed. If |from| is not in the file, find gives npos and replace
    // throws std::out_of_range, so an edit to the example cannot quietly turn a broken pick into a
    // good one.
    file.text.replace(file.text.find(from), from.size(), to);
    // The size is stated apart from the text, so it has to follow the edit.
    file.bytes = file.text.size();
  }
  return files;
}

// The page's file system, which a reload empties: the streets folder and what is beside it.
class KeptPlayerStreetsTest : public testing_support::GameScenarioTest {
 protected:
  void TearDown() override {
    // The streets are unmounted before the folder behind them is deleted.
    platform::Resources::UnmountStreets();
    fs::remove_all(root_);
    GameScenarioTest::TearDown();
  }
  // A reload: the file system empty again, what the store kept written back.
  void Reload() {
    fs::remove_all(root_);
    // The list is global and outlives the files, so without this an old entry could pass for one
    // that was restored.
    game::PlayerStreets::found.clear();
    KeptPlayerStreets(streets_).Mount();
  }
  // Looks the street up afresh on each call, since Reload clears the list and a pointer kept from
  // before would dangle. Null means the street is not listed, which differs from listed with a
  // problem.
  const game::PlayerStreets::Street* Backyard() const { return game::PlayerStreets::Find("streets/Backyard"); }

  // The process id keeps test processes running side by side out of each other's folder. streets_
  // is built from this member, so this one must stay declared first.
  fs::path root_ = fs::temp_directory_path() / ("rumble-kept-streets-" + std::to_string(::getpid()));
  fs::path streets_ = root_ / "streets";
};

TEST_F(KeptPlayerStreetsTest, APickedStreetThatPlaysIsKeptAndComesBackAfterAReload) {
  const auto picked = KeptPlayerStreets(streets_).Take(PickedBackyard());
  EXPECT_EQ(picked.key, "streets/Backyard");
  EXPECT_EQ(picked.problem, "");
  EXPECT_TRUE(picked.kept);
  ASSERT_NE(Backyard(), nullptr);
  EXPECT_TRUE(Backyard()->playable()) << Backyard()->problem;
  // The pick gave only the bare name Bouncer.json; the Enemies folder had to be worked out from
  // the references in the other files.
  EXPECT_TRUE(fs::is_regular_file(streets_ / "Backyard/Enemies/Bouncer.json"));

  Reload();
  ASSERT_NE(Backyard(), nullptr) << "kept in the store, written back at start";
  EXPECT_TRUE(Backyard()->playable()) << Backyard()->problem;
  // Being listed is not enough: the files must also be reachable as resources again.
  EXPECT_TRUE(platform::Resources::Exists("streets/Backyard/Enemies/Bouncer"));
}

// A browser's storage is shared with the saves: streets beyond their room play, unkept.
TEST_F(KeptPlayerStreetsTest, AStreetBeyondTheRoomOfTheKeptStreetsPlaysButIsNotKept) {
  // A filler entry under the same key prefix leaves 100 bytes of room, less than the example
  // needs. Its spaces are no street; just its size matters here.
  platform::KeyValueStore::Default().Set("street-files/Big", std::string(KeptPlayerStreets::kMaxKeptBytes - 100, ' '));
  const auto picked = KeptPlayerStreets(streets_).Take(PickedBackyard());
  EXPECT_EQ(picked.problem, "");
  EXPECT_FALSE(picked.kept);
  ASSERT_NE(Backyard(), nullptr);
  EXPECT_TRUE(Backyard()->playable());
  EXPECT_FALSE(platform::KeyValueStore::Default().Has("street-files/Backyard"));
}

TEST_F(KeptPlayerStreetsTest, ABrokenPickIsListedWithItsProblemButNeitherKeptNorPutOverAStreetThatPlays) {
  // The table is still valid JSON, but names an enemy that cannot be found. No playable street is
  // in place yet, so the broken one gets listed.
  const auto broken = KeptPlayerStreets(streets_).Take(WithWaves("Enemies/Charger", "Enemies/Ninja"));
  EXPECT_EQ(broken.problem.rfind("Waves.json: ", 0), 0u) << broken.problem;
  EXPECT_NE(broken.problem.find("Enemies/Ninja"), std::string::npos) << broken.problem;
  EXPECT_FALSE(broken.kept);
  ASSERT_NE(Backyard(), nullptr);
  EXPECT_EQ(Backyard()->problem, broken.problem) << "listed with its problem, not pickable";
  Reload();
  EXPECT_EQ(Backyard(), nullptr) << "nothing of a broken pick is kept";

  ASSERT_TRUE(KeptPlayerStreets(streets_).Take(PickedBackyard()).kept);
  // Taken before the bad pick, so that the stored entry can be compared to the last byte
  // afterwards.
  const std::string keptText = platform::KeyValueStore::Default().Get("street-files/Backyard");
  // 1e309 is beyond the largest double, about 1.8e308. The first "enemyCount": 8 is the one
  // replaced, hence the 0 in the expected path.
  const auto worse = KeptPlayerStreets(streets_).Take(WithWaves("\"enemyCount\": 8", "\"enemyCount\": 1e309"));
  EXPECT_EQ(worse.problem.rfind("Waves.json: at /waves/0/enemyCount: ", 0), 0u) << worse.problem;
  ASSERT_NE(Backyard(), nullptr);
  EXPECT_TRUE(Backyard()->playable()) << "the street that plays stays: " << Backyard()->problem;
  EXPECT_EQ(platform::KeyValueStore::Default().Get("street-files/Backyard"), keptText);
  Reload();
  ASSERT_NE(Backyard(), nullptr);
  EXPECT_TRUE(Backyard()->playable());
}

TEST_F(KeptPlayerStreetsTest, ARefusedPickAndADamagedKeptStreetLoseNothingElse) {
  ASSERT_TRUE(KeptPlayerStreets(streets_).Take(PickedBackyard()).kept);
  auto files = PickedBackyard();
  files.push_back({"Ninja.json", 2, "{}"});
  const auto refused = KeptPlayerStreets(streets_).Take(files);
  // An empty key goes with a pick refused outright, before it becomes a street at all.
  EXPECT_EQ(refused.key, "");
  EXPECT_EQ(refused.problem.rfind("Ninja.json: not one of the street's files", 0), 0u) << refused.problem;
  ASSERT_NE(Backyard(), nullptr);
  EXPECT_TRUE(Backyard()->playable());

  auto& store = platform::KeyValueStore::Default();
  // Three kinds of damage: JSON cut short, a file path that climbs out of the street's folder, and
  // a street named "..". From streets/Escape, "../../settings.json" would land in root_, which is
  // why that spot is checked below.
  const std::vector<std::pair<std::string, std::string>> damaged = {
      {"street-files/Cut", R"({"Stage.json": "{)"},
      {"street-files/Escape", R"({"../../settings.json": "{}"})"},
      {"street-files/..", R"({"Stage.json": "{}"})"},
  };
  for (const auto& [key, text] : damaged) store.Set(key, text);
  // Recording has to start before the reload, because that is when the damaged entries are read
  // and logged.
  platform::LogRecorder told;
  Reload();
  ASSERT_EQ(game::PlayerStreets::found.size(), 1u) << "only the street that reads is listed";
  EXPECT_TRUE(Backyard()->playable());
  EXPECT_FALSE(fs::exists(root_ / "settings.json"));
  for (const auto& [key, text] : damaged) {
    EXPECT_EQ(store.Get(key), text) << key << " is left as it is";
    EXPECT_TRUE(told.Contains(key)) << key << " is named in the log";
  }
}

// The browser's way, with the page's picker played by the test: the select offers "Load a
// street…", a click asks for the files, and the cards and the notice show what became of them.
TEST_F(KeptPlayerStreetsTest, TheStreetSelectOffersToLoadAStreetAndShowsWhatBecameOfIt) {
  std::vector<PickedStreet::File> next = PickedBackyard();
  int asked = 0;
  // Stands in for the page's picker and answers within the call, where a browser would answer
  // later. It captures |next| by reference, so the test can swap in other files before the second
  // request.
  game::PlayerStreets::pickFiles = [&] {
    ++asked;
    game::PlayerStreets::onPicked.Raise(KeptPlayerStreets(streets_).Take(next));
  };
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("00_MainMenu"));
  Advance(1.0f);
  platform::Input::SetKey(platform::KeyCode::Return, true);  // Play
  Frames(1);
  platform::Input::SetKey(platform::KeyCode::Return, false);
  Advance(0.5f);
  auto* select = scene().FindObjectOfType<game::StreetSelectWindow>(true);
  ASSERT_NE(select, nullptr);
  ASSERT_EQ(select->CardLines().size(), 3u);
  ASSERT_NE(select->loadButton, nullptr);
  ASSERT_TRUE(select->loadButton->activeInHierarchy());
  EXPECT_EQ(select->loadText->text, "Load a street…");
  // Press and release come in separate steps, with time passing after each, so that the window
  // sees the button go down and then up.
  const auto click = [&] {
    const auto r = select->loadButton->GetComponent<platform::RectTransform>()->rect();
    const platform::Vector2 centre(r.x + r.width / 2.0f, r.y + r.height / 2.0f);
    platform::Input::SetPointer(centre, true);
    Advance(0.05f);
    platform::Input::SetPointer(centre, false);
    Advance(0.2f);
  };

  click();
  EXPECT_EQ(asked, 1);
  // The new card is added after the three there at the start, so it is found at index 3.
  ASSERT_EQ(select->CardLines().size(), 4u);
  EXPECT_NE(select->CardLines()[3].find("The Backyard | "), std::string::npos) << select->CardLines()[3];
  EXPECT_NE(select->CardLines()[3].find("Made by a player"), std::string::npos) << select->CardLines()[3];
  EXPECT_EQ(select->noticeText->text, "The Backyard is loaded and kept in this browser.");
  const auto* focused = platform::EventSystem::Of(select->gameObject())->selected();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->gameObject().name(), "streets/Backyard") << "the new card takes the focus";

  // Keys (and a pad's stick) reach it too: down from the focused card, the picked one.
  next = {{"Stage.json", 14, R"({"stageData":)"}, {"Waves.json", 2, "{}"}};
  // Relies on the focus checked above: Down moves from the new card to the load button and Return
  // presses it. Each key is let go before the next one.
  for (const auto key : {platform::KeyCode::DownArrow, platform::KeyCode::Return}) {
    platform::Input::SetKey(key, true);
    Frames(1);
    platform::Input::SetKey(key, false);
    Advance(0.2f);
  }
  EXPECT_EQ(asked, 2);
  EXPECT_NE(select->noticeText->text.find("The street was not loaded: "), std::string::npos)
      << select->noticeText->text;
  EXPECT_NE(select->noticeText->text.find("Stage.json: at /stageData: not valid JSON"), std::string::npos)
      << select->noticeText->text;
  EXPECT_EQ(select->CardLines().size(), 4u) << "a refused pick changes no card";
}

}  // namespace
}  // namespace app
