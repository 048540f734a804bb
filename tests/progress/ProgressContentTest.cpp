/*
 * Loads progress records from content files and puts them to use. One test reads the settings the
 * game ships with and runs them against an empty store; the others write small JSON files into a
 * temporary folder and make that the content root before loading. From there the loaded offers go
 * through the shop, and the results are read back from the store. A record that does not fit its
 * type must give no object and a log entry that leads to the file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/registration/Registrations.h"
#include "platform/resources/Resources.h"
#include "platform/storage/StorageTestSupport.h"
#include "progress/CharacterItemShopData.h"
#include "progress/EncriptedStowboxItemRepository.h"
#include "progress/EncryptedStowboxCharacterRepository.h"
#include "progress/GameSettings.h"
#include "progress/ProgressFixture.h"
#include "progress/ShopManager.h"
#include "progress/StowboxOptionRepository.h"

namespace app {
void RegisterProgressTypes();
}

namespace game {
namespace {

class ProgressContentTest : public testing::ProgressFixture {
 protected:
  void SetUp() override {
    ProgressFixture::SetUp();
    app::RegisterProgressTypes();
  }
  void TearDown() override {
    // The content root is shared by the whole process, and the temporary folder goes away with the
    // fixture, so later tests would otherwise look for content in a deleted folder.
    platform::Resources::SetContentRoot(platform::Resources::DefaultContentRoot());
    ProgressFixture::TearDown();
  }
  void Write(const std::string& path, const std::string& json) {
    // The path is a resource path without extension: "Shop/Gun" becomes Shop/Gun.json under the
    // folder. Its parent folders are created first because a file stream does not create them.
    const auto file = content / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
  }

  platform::testing::TempDirectory content;
};

TEST_F(ProgressContentTest, TheShippedSettingsRecordLoadsAndRunsTheFirstRun) {
  platform::Resources::SetContentRoot(RUMBLE_SOURCE_CONTENT_DIR);
  auto settings = platform::Resources::Load<GameSettings>(GameSettings::ResourcePath);
  ASSERT_NE(settings, nullptr);
  EXPECT_FLOAT_EQ(settings->timeScale, 1.0f);
  EXPECT_EQ(settings->framerate, 60);
  EXPECT_FALSE(settings->showFPSCounter);
  // Slider positions: through the cube curve they play at the 0.7 and 0.91 the levels had when the
  // sliders were linear.
  EXPECT_FLOAT_EQ(settings->MusicVolume, 0.89f);
  EXPECT_FLOAT_EQ(settings->SFXVolume, 0.97f);
  EXPECT_EQ(settings->gameVersion, "1.0.5");
  EXPECT_FALSE(log.Contains(platform::Log::Level::Warning, "unknown field"));

  // The repositories must be handed over before UpdateGameSettings(), whose first run is expected
  // to leave options, inventory and characters in the store.
  settings->Config(std::make_shared<EncriptedStowboxItemRepository>(),
                   std::make_shared<EncryptedStowboxCharacterRepository>(),
                   std::make_shared<StowboxOptionRepository>());
  settings->UpdateGameSettings();
  EXPECT_EQ(Stored("options"), R"({"music":1,"sound":1})");
  EXPECT_TRUE(store().Has("inventory"));
  EXPECT_TRUE(store().Has("characters"));
}

TEST_F(ProgressContentTest, AuthoredOffersLoadAndCanBeBought) {
  // The character offer below refers to this prefab by its path, and the check for a non-null
  // characterPrefab depends on the file being there.
  Write("Characters/Fighter3", R"({"name":"Fighter3","components":[]})");
  Write("Shop/Gun", R"({"type":"ItemShopData","itemId":3,"itemValue":120,"itemName":"items.gun",)"
                    R"("itemImage":"UI/Icons/Gun","itemDescription":"items.gun.description"})");
  Write("Shop/Fighter3",
        R"({"type":"CharacterItemShopData","itemId":3,"itemValue":1000,"itemName":"characters.3",)"
        R"("locked":true,"characterPrefab":"Characters/Fighter3","power":7,"speed":4,"available":true})");
  platform::Resources::SetContentRoot(content.path());

  auto gun = platform::Resources::Load<ItemShopData>("Shop/Gun");
  auto fighter = platform::Resources::Load<CharacterItemShopData>("Shop/Fighter3");
  ASSERT_NE(gun, nullptr);
  ASSERT_NE(fighter, nullptr);
  EXPECT_EQ(gun->itemValue, 120);
  EXPECT_EQ(gun->itemImage, "UI/Icons/Gun");
  EXPECT_EQ(gun->itemDescription, "items.gun.description");
  // The gun's file does not mention "locked", so this is the default for a field left out.
  EXPECT_FALSE(gun->locked);
  ASSERT_NE(fighter->characterPrefab, nullptr);
  EXPECT_EQ(fighter->characterPrefab->resourcePath(), "Characters/Fighter3");
  EXPECT_EQ(fighter->power, 7);
  EXPECT_EQ(fighter->speed, 4);

  ShopManager shop;
  std::vector<std::string> popups;
  shop.Init(std::make_shared<EncriptedStowboxItemRepository>(), nullptr,
            [&](const std::string& message) { popups.push_back(message); });
  int bought = 0;
  shop.TryToBuyItem(*gun, [&] { ++bought; });                          // 250 starter coins
  shop.TryToBuyCharacter(*fighter, [&](ItemShopData&) { ++bought; });  // 130 left: too few
  // The gun costs 120 of the 250 coins. The remaining 130 do not reach 1000, so the fighter's
  // callback stays silent and the popup speaks instead.
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(popups, std::vector<std::string>{"message.no.gold"});
  // A new repository reads the store afresh, so the purchase was saved without a separate call.
  // The two guns are the starter one and the one bought.
  const Inventory inventory = EncriptedStowboxItemRepository().Load();
  EXPECT_EQ(inventory.GetItemCount("items.gun"), 2);
  EXPECT_EQ(inventory.GetItemCount("Points"), 130);
}

TEST_F(ProgressContentTest, AMalformedOfferIsReportedWithItsFile) {
  // The value is text where a number belongs. The log has to name both the file and the field, so
  // that whoever wrote the offer can find the mistake.
  Write("Shop/Broken", R"({"type":"ItemShopData","itemValue":"cheap"})");
  platform::Resources::SetContentRoot(content.path());
  EXPECT_EQ(platform::Resources::Load<ItemShopData>("Shop/Broken"), nullptr);
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "Broken.json"));
  EXPECT_TRUE(log.Contains("itemValue"));
}

}  // namespace
}  // namespace game
