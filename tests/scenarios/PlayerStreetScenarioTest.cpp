/*
 * Runs the street discovery over a temporary folder, then goes through the menu to see what came
 * of it. FindExampleAndABrokenStreet builds the folder and calls PlayerStreetFinder::Find, after
 * which PlayerStreets::found holds the results. Both tests do this before loading the main menu,
 * whose street select shows those streets as cards after the three shipped ones. One test follows
 * the example by keyboard into its fight, the other slides the card row with the pointer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameScenarioTest.h"
#include "app/streets/PlayerStreetFinder.h"
#include "enemies/MyEnemyWaveSystem.h"
#include "enemies/PlayerStreets.h"
#include "enemies/Stage.h"
#include "flow/MyGameManager.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/ui/RectTransform.h"
#include "ui/StreetSelectWindow.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;
const fs::path kExamples = fs::path(RUMBLE_SOURCE_CONTENT_DIR).parent_path() / "examples/streets";

// The player's streets folder as the game finds it at start: the shipped example and a broken
// street beside it. The example is listed as a player's and plays; the broken one shows its
// problem and cannot be picked; the shipped streets are still there.
class PlayerStreetScenarioTest : public testing_support::GameScenarioTest {
 protected:
  // Unmounting comes first, so that no mounted street refers to files already deleted.
  void TearDown() override {
    platform::Resources::UnmountStreets();
    fs::remove_all(folder_);
    GameScenarioTest::TearDown();
  }
  // Takes seconds, so Frames(1.0f) runs 60 frames. Adding 0.5 before the cast rounds to the
  // nearest frame: a quotient just under 18 for 0.3 seconds still gives 18, not 17.
  void Frames(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) platform::Runtime::Frame(kFrame);
  }
  // The folder is cleared first because both tests use the same path when they run in one process.
  // Broken stays an empty directory, which is enough to give it the "missing" problem the first
  // test looks for.
  void FindExampleAndABrokenStreet() {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy(kExamples, folder_, fs::copy_options::recursive);
    fs::create_directories(folder_ / "Broken");
    app::PlayerStreetFinder::Find(folder_);
  }
  void Press(platform::KeyCode key) {
    platform::Input::SetKey(key, true);
    platform::Runtime::Frame(kFrame);
    platform::Input::SetKey(key, false);
    Frames(0.3f);
  }

  // The process id keeps test processes running at the same time out of each other's folder.
  fs::path folder_ = fs::temp_directory_path() / ("rumble-player-streets-" + std::to_string(::getpid()));
};

TEST_F(PlayerStreetScenarioTest, TheExampleIsListedAndPlaysAndABrokenStreetIsListedWithItsProblem) {
  FindExampleAndABrokenStreet();
  ASSERT_EQ(game::PlayerStreets::found.size(), 2u);
  EXPECT_TRUE(game::PlayerStreets::found[0].playable()) << game::PlayerStreets::found[0].problem;
  EXPECT_NE(game::PlayerStreets::found[1].problem.find("missing"), std::string::npos)
      << game::PlayerStreets::found[1].problem;

  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("00_MainMenu"));
  Frames(1.0f);
  Press(platform::KeyCode::Return);  // Play
  auto* select = scene().FindObjectOfType<game::StreetSelectWindow>(true);
  ASSERT_NE(select, nullptr);
  const std::vector<std::string> lines = select->CardLines();
  ASSERT_EQ(lines.size(), 5u);
  ASSERT_NE(select->loadButton, nullptr);
  EXPECT_FALSE(select->loadButton->activeInHierarchy()) << "streets are folders here: nothing to pick";
  EXPECT_NE(lines[3].find("The Backyard"), std::string::npos) << lines[3];
  EXPECT_NE(lines[3].find("Made by a player"), std::string::npos) << lines[3];
  EXPECT_NE(lines[4].find("missing"), std::string::npos) << lines[4];

  // Right skips the two closed shipped streets and stops on the example; the broken one after it
  // cannot take the focus.
  Press(platform::KeyCode::RightArrow);
  // The first press lands on the example at index 3. This one has just the broken card ahead, so
  // the focus must stay put for Return to start the example.
  Press(platform::KeyCode::RightArrow);
  Press(platform::KeyCode::Return);
  Frames(2.0f);
  ASSERT_EQ(scene().name(), "01_Street");
  auto* manager = scene().FindObjectOfType<game::MyGameManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->stage, nullptr);
  // The scene name alone cannot tell the streets apart, since the shipped street is played in
  // 01_Street too; the stage's street path can.
  EXPECT_EQ(manager->stage->street, "streets/Backyard");
  Frames(8.0f);
  ASSERT_NE(manager->enemyWaveSystem, nullptr);
  ASSERT_NE(manager->enemyWaveSystem->waveGenerator, nullptr);
  EXPECT_EQ(manager->enemyWaveSystem->waveGenerator->GetWavesCount(), 2) << "the example's own two waves";
}

// Five cards are wider than the screen: a mouse or finger slides the row with the arrows at its
// ends until the last card is whole, and back.
TEST_F(PlayerStreetScenarioTest, TheArrowsSlideARowWiderThanTheScreen) {
  FindExampleAndABrokenStreet();
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("00_MainMenu"));
  Frames(1.0f);
  Press(platform::KeyCode::Return);  // Play
  auto* select = scene().FindObjectOfType<game::StreetSelectWindow>(true);
  ASSERT_NE(select, nullptr);
  ASSERT_EQ(select->CardLines().size(), 5u);
  ASSERT_NE(select->backArrow, nullptr);
  ASSERT_NE(select->onArrow, nullptr);
  const auto rectOf = [](platform::GameObject& object) {
    return object.GetComponent<platform::RectTransform>()->rect();
  };
  // A card counts as on screen when it is whole: at x = 1100 and 240 wide it would end at 1340,
  // past the 1280 edge, and be off.
  const auto onScreen = [&](platform::GameObject& card) {
    const auto r = rectOf(card);
    return r.x >= 0.0f && r.x + r.width <= 1280.0f;
  };
  platform::GameObject& last = select->cards->transform().children().back()->gameObject();
  platform::GameObject& first = select->cards->transform().children().front()->gameObject();
  ASSERT_TRUE(onScreen(first)) << "the row opens on the first open street";
  EXPECT_FALSE(onScreen(last));
  EXPECT_FALSE(select->backArrow->activeInHierarchy()) << "nothing further back to show";
  ASSERT_TRUE(select->onArrow->activeInHierarchy());
  const auto click = [&](platform::GameObject& arrow) {
    const auto r = rectOf(arrow);
    const platform::Vector2 centre(r.x + r.width / 2.0f, r.y + r.height / 2.0f);
    platform::Input::SetPointer(centre, true);
    Frames(0.05f);
    platform::Input::SetPointer(centre, false);
    Frames(0.2f);
  };
  // The cap of four clicks ends the loop even if the arrow never goes away, so the checks below
  // fail instead of the test hanging.
  for (int i = 0; i < 4 && select->onArrow->activeInHierarchy(); ++i) click(*select->onArrow);
  EXPECT_TRUE(onScreen(last)) << "slid to the end, the fifth card is whole";
  EXPECT_FALSE(select->onArrow->activeInHierarchy()) << "the arrow goes at the row's end";
  ASSERT_TRUE(select->backArrow->activeInHierarchy());
  for (int i = 0; i < 4 && select->backArrow->activeInHierarchy(); ++i) click(*select->backArrow);
  EXPECT_TRUE(onScreen(first)) << "slid back, the first card is whole again";
  EXPECT_TRUE(select->onArrow->activeInHierarchy());
}

}  // namespace
