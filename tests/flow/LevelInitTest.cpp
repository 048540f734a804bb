/*
 * Checks what LevelInit sets up in Awake for a few settings of its switches, and what its Provide
 * functions hand out afterwards. The tests go through Boot, which configures the component while
 * its object is asleep and then wakes it. They then compare the scene's objects, the key-value
 * store and the fields LevelInit filled.
 */
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "app/registration/ComponentRegistration.h"
#include "effects/ExplosionManager.h"
#include "flow/LevelInit.h"
#include "platform/Application.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/GameSettings.h"
#include "services/AnalyticsGateway.h"

namespace {

using game::LevelInit;

// Builds a scene holding one LevelInit with the given switches, the way a scene file would.
class LevelInitTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterGameTypes();
  }
  // The object sleeps while the component is added: on an active object Awake would run inside
  // AddComponent, before configure had set a switch.
  LevelInit& Boot(const std::function<void(LevelInit&)>& configure) {
    auto& go = scene().CreateGameObject("LevelInit");
    go.SetActive(false);
    auto& init = go.AddComponent<LevelInit>();
    configure(init);
    go.SetActive(true);  // Awake runs the set-up, as when the scene loads
    return init;
  }
};

TEST_F(LevelInitTest, EverySwitchOffCreatesNothingButAppliesTheSettings) {
  // Puts 0.5 in place first, so that a match below comes from Awake writing the settings' scale,
  // as long as that scale is not 0.5 itself.
  platform::Time::SetTimeScale(0.5f);
  auto& init = Boot([](LevelInit& l) { l.playMusic = true; });
  // The one object is the LevelInit object that Boot made.
  EXPECT_EQ(scene().objects().size(), 1u);
  ASSERT_TRUE(init.settings);
  EXPECT_EQ(platform::Time::timeScale(), init.settings->timeScale);
  EXPECT_EQ(platform::Application::targetFrameRate(), init.settings->framerate);
  EXPECT_EQ(init.audioplayer, nullptr) << "music needs the audio player switch";
  EXPECT_EQ(platform::KeyValueStore::Default().Get("inventory"), "") << "no first run without its switch";
}

TEST_F(LevelInitTest, SettingsSwitchWritesTheFirstRunRecords) {
  Boot([](LevelInit& l) { l.createGameSettings = true; });
  auto& store = platform::KeyValueStore::Default();
  EXPECT_NE(store.Get("inventory"), "");
  EXPECT_NE(store.Get("characters"), "");
  EXPECT_EQ(store.Get("options"), R"({"music":1,"sound":1})");
}

TEST_F(LevelInitTest, AManagerTheSceneAlreadyHasIsNotCreatedAgain) {
  scene().CreateGameObject("Existing").AddComponent<game::ExplosionManager>();
  auto& init = Boot([](LevelInit& l) {
    l.createExplosionManager = true;
    l.createAnalytics = true;
  });
  // The field stays null because the manager was already there, yet the gateway below still has a
  // value. A null field therefore does not mean that the scene has no explosions.
  EXPECT_EQ(init.explosionManager, nullptr);
  EXPECT_EQ(scene().FindObjectsOfType<game::ExplosionManager>().size(), 1u);
  EXPECT_EQ(scene().FindObjectsOfType<game::AnalyticsGateway>().size(), 1u);
  EXPECT_TRUE(init.ProvideExplosionManagerGateway().has_value());
}

TEST_F(LevelInitTest, NoGatewayWhenEffectsAreOffAndOneOptionRepositoryPerProcess) {
  auto& init = Boot([](LevelInit& l) {});
  EXPECT_FALSE(init.ProvideExplosionManagerGateway().has_value());
  EXPECT_EQ(init.ProvideCameraEffects(), nullptr);
  EXPECT_EQ(LevelInit::ProvideOptionsRepository(), LevelInit::ProvideOptionsRepository());
  EXPECT_NE(LevelInit::ProvideItemRepository(), LevelInit::ProvideItemRepository());
}

}  // namespace
