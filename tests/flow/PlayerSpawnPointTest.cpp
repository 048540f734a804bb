/*
 * Checks which fighter a spawn point creates, where it stands and what it is wired to. The first
 * two tests build a bare spawn point, call Init by hand and read back the instance and its player
 * component. The last one loads the training ground and looks at what its own start-up has wired.
 * The shop's choice is a static setting that Init reads, so it must be set before Init is called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "../combat/MyPlayerFixture.h"
#include "effects/ExplosionManagerGateway.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace {

using namespace player_testing;

class PlayerSpawnPointTest : public TrainingTest {
 protected:
  // A null name leaves the default prefab unset, which the missing-prefab case needs. A name that
  // does not load fails the test but still returns the spawn point.
  game::PlayerSpawnPoint& AddSpawnPoint(const char* defaultFighter, const platform::Vector3& at) {
    platform::GameObject& object = scene().CreateGameObject("PlayerSpawnPoint");
    object.transform().SetPosition(at);
    auto& spawn = object.AddComponent<game::PlayerSpawnPoint>();
    if (defaultFighter) {
      spawn.defaultPlayerPrefab = platform::Resources::LoadPrefab(defaultFighter);
      EXPECT_NE(spawn.defaultPlayerPrefab, nullptr) << defaultFighter;
    }
    return spawn;
  }
  void InitSpawn(game::PlayerSpawnPoint& spawn) {
    spawn.Init(manager, std::nullopt, nullptr, std::make_shared<game::EncriptedStowboxItemRepository>());
  }

  // Stays null in the tests that call InitSpawn, so their fighters are spawned without an input
  // manager.
  game::InputManager* manager = nullptr;
};

struct ChoiceCase {
  const char* chosen;          // the character picked in the shop, or none
  const char* defaultFighter;  // the scene's default, or none
  const char* expected;        // the fighter spawned, or none
};

// The shop's choice wins over the scene's default; with neither the scene is told to assign one.
TEST_F(PlayerSpawnPointTest, SpawnsTheChosenCharacterElseTheDefaultElseSaysWhatIsMissing) {
  for (const ChoiceCase& c :
       {ChoiceCase{"Characters/Fighter3", "Characters/Fighter1", "Fighter3"},
        ChoiceCase{nullptr, "Characters/Fighter2", "Fighter2"}, ChoiceCase{nullptr, nullptr, nullptr}}) {
    SCOPED_TRACE(c.expected ? c.expected : "none");
    // Written in every pass, null included: left over from the first case, Fighter3 would win in
    // the second, which expects Fighter2.
    game::GlobalGameSettings::Player1Prefab = c.chosen ? platform::Resources::LoadPrefab(c.chosen) : nullptr;
    log.Clear();
    const platform::Vector3 at(3.0f, 0.0f, 0.5f);
    game::PlayerSpawnPoint& spawn = AddSpawnPoint(c.defaultFighter, at);
    InitSpawn(spawn);
    if (!c.expected) {
      EXPECT_TRUE(log.Contains("Please assign a default player prefab in the  playerSpawnPoint"));
      EXPECT_EQ(spawn.PlayerInstance(), nullptr);
      EXPECT_EQ(spawn.MyPlayer(), nullptr);
      // No fighter exists here, so there is none to destroy. The case stands last, and its spawn
      // point stays in the scene.
      continue;
    }
    ASSERT_NE(spawn.PlayerInstance(), nullptr);
    EXPECT_EQ(spawn.PlayerInstance()->name(), c.expected);
    EXPECT_EQ(spawn.PlayerInstance()->transform().position(), at);
    ASSERT_NE(spawn.MyPlayer(), nullptr);
    EXPECT_NE(spawn.MyPlayer()->actionResolver, nullptr) << "the fighter is wired";
    EXPECT_EQ(spawn.MyPlayer()->GetPlayerInventory()->GetItemCount("Points"), 250) << "the stored kit is loaded";
    scene().Destroy(spawn.PlayerInstance());
    scene().Destroy(&spawn.gameObject());
    // Destroy only takes effect at the end of a frame, so a step runs before the next case adds
    // its own objects.
    Steps(1);
  }
}

// A second Init on the same spawn point would put two fighters on every button.
TEST_F(PlayerSpawnPointTest, ASecondInitSpawnsNoSecondFighter) {
  game::PlayerSpawnPoint& spawn = AddSpawnPoint("Characters/Fighter1", platform::Vector3(0.0f));
  InitSpawn(spawn);
  platform::GameObject* first = spawn.PlayerInstance();
  ASSERT_NE(first, nullptr);
  InitSpawn(spawn);
  EXPECT_EQ(spawn.PlayerInstance(), first);
  // The same instance pointer would not reveal a second fighter that was created and not stored,
  // so the tagged objects are counted too.
  EXPECT_EQ(scene().FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "has already spawned its fighter"));
}

// The training ground's bootstrap spawns its fighter with the scene's own input manager, which
// reaches the special moves that lock it.
TEST_F(PlayerSpawnPointTest, TheTrainingGroundSpawnsItsFighterWithTheScenesManagers) {
  LoadTraining();
  EXPECT_EQ(fighter->name(), "Fighter1");
  EXPECT_NEAR(fighter->transform().position().x, spawnPoint->transform().position().x, 0.01f);
  EXPECT_EQ(player->specialMoves->inputManager, input);
  EXPECT_EQ(move->inputManager.get(), input);
  EXPECT_NE(combat->unitAnimator.get(), nullptr);
  EXPECT_NE(combat->cameraEffects.get(), nullptr);
  EXPECT_NE(player->weaponContainer.get(), nullptr);
  EXPECT_FALSE(log.Contains(platform::Log::Level::Error, ""));
  EXPECT_FALSE(log.Contains(platform::Log::Level::Warning, ""));
}

}  // namespace
