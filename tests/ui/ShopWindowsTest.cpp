/*
 * Plays through the item shop and the fighter shop on the shipped menu: buying, being refused,
 * choosing a fighter, earning coins from a video, and offers that are broken. A test stores its
 * records and edits content files before BringUp, because the windows build their lists of offers
 * there. It then presses keys or calls the window's handlers, and compares three views of the
 * result: the captions on the cells, the offers the window holds, and the records in the store.
 * Coins start from the 250 of a fresh install unless StoreCoins sets another sum.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiAnimator.h"
#include "progress/CharacterItemShopData.h"
#include "progress/ProgressFixture.h"
#include "ui/CharacterItemShop.h"
#include "ui/CoinWindow.h"
#include "ui/ItemShop.h"

namespace game {
namespace {

using platform::KeyCode;

// Reads the cards through the scroll list by offer index and not by path, since the views are
// reused for different offers.
class ShopWindowsTest : public testing::ShopUiTest {
 protected:
  // A part of the cell showing offer `index` ("" for the cell itself).
  platform::GameObject* Part(platform::RecyclingScrollList* list, int index, const std::string& part) {
    // The list gives null for an offer that has no view at the moment, so an offer out of reach
    // must be scrolled to first.
    auto* cell = list->ActiveCellView(index);
    EXPECT_NE(cell, nullptr) << "no view shows offer " << index;
    if (!cell) return nullptr;
    if (part.empty()) return &cell->gameObject();
    auto* t = cell->transform().Find(part);
    EXPECT_NE(t, nullptr) << part;
    return t ? &t->gameObject() : nullptr;
  }
  std::string ItemCaption(int index, const std::string& part) {
    auto* object = Part(itemShop->scroller, index, part);
    // The placeholder makes the caller's comparison fail with a readable text after Part has
    // recorded the cause.
    return object ? object->GetComponent<platform::Text>()->text : "<none>";
  }
  std::string CharacterCaption(int index, const std::string& part) {
    auto* object = Part(characterShop->scroller, index, part);
    return object ? object->GetComponent<platform::Text>()->text : "<none>";
  }
  bool CharacterImageShown(int index, const std::string& part) {
    auto* object = Part(characterShop->scroller, index, part);
    // Looks at the image component's own switch, for marks such as Lock and Chosen.
    // CharacterPartShown looks at the whole object instead, which is how a missing buy button
    // shows.
    return object && object->GetComponent<platform::Image>()->enabled();
  }
  bool CharacterPartShown(int index, const std::string& part) {
    auto* object = Part(characterShop->scroller, index, part);
    return object && object->activeInHierarchy();
  }
  std::string Message(ConfirmationPopup* popup) { return popup->popupMessage->text; }
  bool PopupShown(ConfirmationPopup* popup) { return popup->gameObject().activeInHierarchy(); }

  // Rewrites one JSON file of the test's content copy.
  void Edit(const std::string& relative, const std::function<void(nlohmann::ordered_json&)>& change) {
    // SetUp has already pointed the root at the copy, so the shipped file stays untouched. The
    // ordered type keeps the keys in their authored order.
    const auto file = platform::Resources::contentRoot() / relative;
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(std::ifstream(file));
    change(json);
    Write(relative, json.dump(2));
  }

  // Ids from the window's list, in its order, not from the store; compare with StoredCharacters to
  // see that both agree.
  std::vector<std::int32_t> LockedOffers() {
    std::vector<std::int32_t> out;
    for (const auto& offer : characterShop->items) {
      if (offer->locked) out.push_back(offer->itemId);
    }
    return out;
  }
  std::vector<std::int32_t> SelectedOffers() {
    std::vector<std::int32_t> out;
    for (const auto& offer : characterShop->items) {
      if (offer->selected) out.push_back(offer->itemId);
    }
    return out;
  }
  std::vector<std::pair<std::int32_t, std::int32_t>> StoredCharacters() {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    // Pairs of id and lock number, in the stored order; a fighter just bought has 0.
    for (const auto& model : characters->Load().characters) out.emplace_back(model.id, model.locked);
    return out;
  }
};

// Starts with 250 coins: the kit costs 80 and leaves 170, the gun at 300 is refused, the knife at
// 100 leaves 70, and a second try at the gun is refused again.
TEST_F(ShopWindowsTest, TheItemShopSellsWithKeysOnlyAndAFailedPurchaseLeavesTheStoredCoinsAlone) {
  StoreDefaults();
  BringUp();
  Press(KeyCode::DownArrow);
  ASSERT_EQ(Focused(), "ShopButton");
  Press(KeyCode::Return);
  ASSERT_TRUE(Shown("ItemShop"));
  EXPECT_TRUE(Shown("MainMenu"));
  EXPECT_EQ(Caption("ItemShop/Panel/Title"), "Shop");
  EXPECT_EQ(Caption("ItemShop/Panel/CoinWindow/CoinText"), "250");

  // The offers in their authored order; the fourth waits just off screen.
  EXPECT_EQ(ItemCaption(0, "Name"), "Baseball bat");
  EXPECT_EQ(ItemCaption(0, "Description"), "Sends punks flying. Each swing wears it, hit or miss, until it breaks.");
  EXPECT_EQ(ItemCaption(0, "Price/Value"), "150");
  EXPECT_EQ(ItemCaption(0, "Badge/Count"), "1");
  EXPECT_EQ(ItemCaption(0, "BuyButton/Label"), "Buy");
  // The fourth card can be read although it is off screen, because the list has a view for it too.
  EXPECT_EQ(ItemCaption(3, "Name"), "First-aid kit");
  EXPECT_EQ(itemShop->scroller->CellViewCount(), 4);

  EXPECT_EQ(FocusedCell(), "Item0") << "the shop opens with its first offer focused";
  PressAll({KeyCode::RightArrow, KeyCode::RightArrow, KeyCode::RightArrow});
  ASSERT_EQ(FocusedCell(), "Item3");
  EXPECT_FLOAT_EQ(itemShop->scroller->ScrollPosition(), itemShop->scroller->ScrollSize());
  Press(KeyCode::Return);  // the first-aid kit, 80 coins
  EXPECT_EQ(StoredCoins(), 170);
  EXPECT_EQ(StoredCount(InventoryConstants::ItemHealth), 2);
  EXPECT_EQ(ItemCaption(3, "Badge/Count"), "2");
  EXPECT_EQ(Caption("ItemShop/Panel/CoinWindow/CoinText"), "170");

  Press(KeyCode::LeftArrow);  // the gun, 300 coins: too dear
  ASSERT_EQ(FocusedCell(), "Item2");
  Press(KeyCode::Return);
  ASSERT_TRUE(PopupShown(okPopup));
  EXPECT_EQ(Message(okPopup), "You don't have enough coins.");
  EXPECT_EQ(StoredCoins(), 170);
  EXPECT_EQ(StoredCount(InventoryConstants::ItemGun), 1);
  EXPECT_EQ(ItemCaption(2, "Badge/Count"), "1");
  Press(KeyCode::Escape);  // the back key closes the popup, not the shop
  EXPECT_FALSE(PopupShown(okPopup));
  ASSERT_TRUE(Shown("ItemShop"));

  // Closing the popup gave the focus back to the gun, so one step left is the knife.
  Press(KeyCode::LeftArrow);
  Press(KeyCode::Return);  // the knife, 100 coins
  EXPECT_EQ(StoredCoins(), 70);
  EXPECT_EQ(StoredCount(InventoryConstants::ItemKnife), 2);
  EXPECT_EQ(ItemCaption(1, "Badge/Count"), "2");

  // The keys belong to a popup while it is open: the list behind it stays put.
  Press(KeyCode::RightArrow);
  // The gun again, 300 against 70 coins: a simple way to have the popup open. The Left after it
  // would reach the knife if the list still had the keys.
  Press(KeyCode::Return);
  ASSERT_TRUE(PopupShown(okPopup));
  const float behind = itemShop->scroller->ScrollPosition();
  Press(KeyCode::LeftArrow);
  EXPECT_EQ(Focused(), "OkButton");
  EXPECT_FLOAT_EQ(itemShop->scroller->ScrollPosition(), behind);
  Press(KeyCode::Escape);
  EXPECT_FALSE(PopupShown(okPopup));

  Press(KeyCode::Escape);
  EXPECT_FALSE(Shown("ItemShop"));
  EXPECT_TRUE(Shown("MainMenu"));
}

// Checks the width twice: as the window reports it and as the laid-out cell measures.
TEST_F(ShopWindowsTest, ACellWidthOfZeroOrLessMakesCells650Wide) {
  StoreDefaults();
  BringUp();
  itemShop->ShowShop();
  characterShop->ShowShop();
  Frames(1);
  struct Case {
    float authored;
    float expected;
  };
  // Zero, a negative and an ordinary width: the first two fall back to 650, the third is used as
  // given.
  for (const Case& c : {Case{0.0f, 650.0f}, Case{-3.0f, 650.0f}, Case{420.0f, 420.0f}}) {
    SCOPED_TRACE(c.authored);
    // Changed on the live windows, so the reload below is needed before the cells on screen take
    // the new width.
    itemShop->shopCellWidth = c.authored;
    characterShop->shopCellWidth = c.authored;
    EXPECT_FLOAT_EQ(itemShop->GetCellViewSize(*itemShop->scroller, 0), c.expected);
    EXPECT_FLOAT_EQ(characterShop->GetCellViewSize(*characterShop->scroller, 2), c.expected);
    itemShop->scroller->ReloadData();
    characterShop->scroller->ReloadData();
    EXPECT_FLOAT_EQ(platform::RectTransform::LayoutOf(*Part(itemShop->scroller, 0, "")).screen().width, c.expected);
    EXPECT_FLOAT_EQ(platform::RectTransform::LayoutOf(*Part(characterShop->scroller, 0, "")).screen().width,
                    c.expected);
  }
}

// 3000 coins pay for the third fighter at 1500; the remaining 1500 do not cover the fourth at
// 2500. Buying and choosing are separate presses of the same button, whose label goes from Buy to
// Select to Selected.
TEST_F(ShopWindowsTest, BuyingCharacterThreeUnlocksAndStoresItAndSelectingItClearsEveryOtherMark) {
  StoreDefaults();
  StoreCoins(3000);
  BringUp();
  PressAll({KeyCode::DownArrow, KeyCode::DownArrow});
  ASSERT_EQ(Focused(), "CharactersButton");
  Press(KeyCode::Return);
  ASSERT_TRUE(Shown("CharacterShop"));
  EXPECT_EQ(Caption("CharacterShop/Panel/Title"), "Fighters");

  // A fresh install: the first fighter owned and chosen, the others for sale.
  EXPECT_EQ(LockedOffers(), (std::vector<std::int32_t>{2, 3, 4}));
  EXPECT_EQ(CharacterCaption(0, "Name"), "Dex Marlowe");
  EXPECT_EQ(CharacterCaption(0, "BuyButton/Label"), "Selected");
  // An owned fighter has no price, so both the number and the coin beside it are gone.
  EXPECT_EQ(CharacterCaption(0, "Price/Value"), "");
  EXPECT_FALSE(CharacterImageShown(0, "Price/Coin"));
  EXPECT_TRUE(CharacterImageShown(0, "Chosen"));
  EXPECT_FALSE(CharacterImageShown(0, "Lock"));
  EXPECT_EQ(CharacterCaption(2, "Name"), "Big Moe");
  EXPECT_EQ(CharacterCaption(2, "BuyButton/Label"), "Buy");
  EXPECT_EQ(CharacterCaption(2, "Price/Value"), "1500");
  EXPECT_EQ(CharacterCaption(2, "Stats/Power"), "Power: 9");
  EXPECT_EQ(CharacterCaption(2, "Stats/Speed"), "Speed: 4");
  EXPECT_TRUE(CharacterImageShown(2, "Lock"));
  EXPECT_FALSE(CharacterImageShown(2, "Chosen"));

  PressAll({KeyCode::RightArrow, KeyCode::RightArrow});
  ASSERT_EQ(FocusedCell(), "Item2");
  Press(KeyCode::Return);  // buy
  EXPECT_EQ(StoredCoins(), 1500);
  // The third model goes from 1 to 0 and the others keep their state.
  EXPECT_EQ(StoredCharacters(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 0}, {2, 1}, {3, 0}, {4, 1}}));
  EXPECT_EQ(StoredCount("characters.3"), 1);
  EXPECT_EQ(LockedOffers(), (std::vector<std::int32_t>{2, 4}));
  EXPECT_EQ(CharacterCaption(2, "BuyButton/Label"), "Select");
  EXPECT_EQ(CharacterCaption(2, "Price/Value"), "");
  EXPECT_FALSE(CharacterImageShown(2, "Lock"));
  EXPECT_EQ(GlobalGameSettings::Player1Prefab, nullptr);  // bought, not chosen yet

  Press(KeyCode::Return);  // select
  ASSERT_NE(GlobalGameSettings::Player1Prefab, nullptr);
  EXPECT_EQ(GlobalGameSettings::Player1Prefab->resourcePath(), "Characters/Fighter3");
  EXPECT_EQ(SelectedOffers(), std::vector<std::int32_t>{3});
  EXPECT_TRUE(CharacterImageShown(2, "Chosen"));
  EXPECT_FALSE(CharacterImageShown(0, "Chosen"));
  EXPECT_EQ(CharacterCaption(2, "BuyButton/Label"), "Selected");
  EXPECT_EQ(CharacterCaption(0, "BuyButton/Label"), "Select") << "only the chosen card says so";
  EXPECT_EQ(StoredCoins(), 1500);  // choosing is free

  Press(KeyCode::RightArrow);  // the fourth fighter costs 2500: refused, nothing changes
  ASSERT_EQ(FocusedCell(), "Item3");
  Press(KeyCode::Return);
  EXPECT_TRUE(PopupShown(okPopup));
  EXPECT_EQ(StoredCoins(), 1500);
  EXPECT_EQ(StoredCharacters(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 0}, {2, 1}, {3, 0}, {4, 1}}));
  EXPECT_EQ(LockedOffers(), (std::vector<std::int32_t>{2, 4}));

  Press(KeyCode::Escape);  // the popup first, then the window
  EXPECT_FALSE(PopupShown(okPopup));
  EXPECT_TRUE(Shown("CharacterShop"));
  Press(KeyCode::Escape);
  EXPECT_FALSE(Shown("CharacterShop"));
  EXPECT_TRUE(Shown("MainMenu"));
}

// A disk that fills up as the player buys a fighter: nothing is stored, so nothing may look
// bought, and every coin on screen is the stored one.
TEST_F(ShopWindowsTest, AFighterPurchaseThatCannotBeStoredLooksBoughtNowhere) {
  auto store = std::make_unique<game::testing::FaultyStore>();
  // Ownership moves to the default store slot; this pointer stays to switch the failure on and
  // off.
  game::testing::FaultyStore* disk = store.get();
  // In place before the first record is written and before the windows get their repositories.
  platform::KeyValueStore::SetDefault(std::move(store));
  StoreDefaults();
  StoreCoins(3000);
  BringUp();
  PressAll({KeyCode::DownArrow, KeyCode::DownArrow});
  Press(KeyCode::Return);
  ASSERT_TRUE(Shown("CharacterShop"));
  PressAll({KeyCode::RightArrow, KeyCode::RightArrow});
  ASSERT_EQ(FocusedCell(), "Item2");

  // Writes fail for the one key press alone; the defaults and the 3000 coins were stored before,
  // and the checks run on a store that works again.
  disk->failWrites = true;
  Press(KeyCode::Return);
  disk->failWrites = false;
  ASSERT_TRUE(PopupShown(okPopup));
  EXPECT_EQ(Message(okPopup), "The purchase could not be saved, so nothing was bought and no coins were spent.");
  EXPECT_EQ(Caption("CharacterShop/Panel/PurchaseNotice"), "") << "no \"Bought\" for what was not stored";
  EXPECT_EQ(LockedOffers(), (std::vector<std::int32_t>{2, 3, 4}));
  EXPECT_EQ(StoredCoins(), 3000);
  EXPECT_EQ(StoredCount("characters.3"), 0);
  EXPECT_EQ(Caption("CharacterShop/Panel/CoinWindow/CoinText"), "3000");
}

TEST_F(ShopWindowsTest, AWindowOfALaterSceneMarksTheFighterAlreadyChosen) {
  StoreDefaults();
  // Set before BringUp, as a choice carried over from an earlier scene would be. No ShowShop call
  // follows, so the mark has to be made while the window is initialised.
  GlobalGameSettings::Player1Prefab = platform::Resources::LoadPrefab("Characters/Fighter2");
  BringUp();
  EXPECT_EQ(SelectedOffers(), std::vector<std::int32_t>{2});
}

TEST_F(ShopWindowsTest, AnUnavailableCharacterShowsNoStatsAndNoBuyButton) {
  Edit("Shop/Characters/Fighter4.json", [](auto& offer) { offer["available"] = false; });
  StoreDefaults();
  // More than the 2500 the fourth fighter costs, so a refusal below is due to availability and not
  // to the price.
  StoreCoins(5000);
  BringUp();
  characterShop->ShowShop();
  Frames(1);
  characterShop->scroller->JumpToDataIndex(3);
  EXPECT_EQ(CharacterCaption(3, "Name"), "Kai Tanaka");
  EXPECT_EQ(CharacterCaption(3, "Stats/Power"), "");
  EXPECT_EQ(CharacterCaption(3, "Stats/Speed"), "");
  EXPECT_FALSE(CharacterPartShown(3, "BuyButton"));
  EXPECT_TRUE(CharacterPartShown(2, "BuyButton"));

  // The keys stop at the last offer that can be bought.
  characterShop->scroller->JumpToDataIndex(0);
  PressAll({KeyCode::RightArrow, KeyCode::RightArrow});
  EXPECT_EQ(FocusedCell(), "Item2");
  // The last card has no buy button to take the focus.
  Press(KeyCode::RightArrow);
  EXPECT_NE(FocusedCell(), "Item3");
  // Asked anyway (a stale binding), the shop rules refuse it.
  characterShop->OnCharacterItemButtonPressed(4);
  EXPECT_EQ(StoredCoins(), 5000);
  EXPECT_EQ(LockedOffers(), (std::vector<std::int32_t>{2, 3, 4}));
}

TEST_F(ShopWindowsTest, AnOfferWithoutAStoredModelKeepsItsAuthoredLockUntilItIsBought) {
  // Unlocked here, so the two offers without a model differ: the third reads as owned and the
  // fourth as locked.
  Edit("Shop/Characters/Fighter3.json", [](auto& offer) { offer["locked"] = false; });
  StoreDefaults();
  Characters stored;
  stored.characters = {CharacterModel{2, CharacterModel::Unlocked}, CharacterModel{1, 5}};  // 5 counts as owned
  // Replaces the four models of StoreDefaults with these two, in this order.
  characters->Save(stored);
  StoreCoins(3000);
  BringUp();
  // 1 and 2 from their models; 3 and 4 have none and keep what the offers say.
  EXPECT_EQ(LockedOffers(), std::vector<std::int32_t>{4});

  // The fourth costs 2500, so 3000 leaves 500. Its model is appended; the 5 of the first stays as
  // stored, and the third still has no model since it was not bought.
  characterShop->OnCharacterItemButtonPressed(4);
  EXPECT_EQ(StoredCoins(), 500);
  // Paid for: the list learns the character rather than keeping it locked.
  EXPECT_EQ(StoredCharacters(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 0}, {1, 5}, {4, 0}}));
  EXPECT_TRUE(LockedOffers().empty());
}

// The first run goes by keys and ends at 750 coins; the loop then runs the other three outcomes,
// which must leave 750.
TEST_F(ShopWindowsTest, AFinishedCoinVideoAddsExactly500AndStoresItOtherOutcomesAddNothing) {
  StoreDefaults();
  BringUp();
  PressAll({KeyCode::DownArrow, KeyCode::Return});
  ASSERT_TRUE(Shown("ItemShop"));
  PressAll({KeyCode::RightArrow, KeyCode::UpArrow});  // from the first offer up to the coins
  ASSERT_EQ(Focused(), "GetCoinsButton");
  Press(KeyCode::Return);
  ASSERT_TRUE(PopupShown(videoPopup));
  EXPECT_EQ(Message(videoPopup), "Watch a video to get 500 coins?");

  // The outcome is scripted before the video is accepted, because the press on OK plays it at
  // once.
  ads->Script(platform::ShowResult::FINISHED);
  Press(KeyCode::LeftArrow);  // into the popup: its OK button
  ASSERT_EQ(Focused(), "OkButton");
  Press(KeyCode::Return);
  EXPECT_EQ(ads->shownPlacements, std::vector<std::string>{"rewardedVideo"});
  EXPECT_EQ(StoredCoins(), 250 + Constants::VideoCoinReward);
  EXPECT_EQ(Caption("ItemShop/Panel/CoinWindow/CoinText"), "750");
  EXPECT_FALSE(PopupShown(videoPopup));
  ASSERT_TRUE(PopupShown(okPopup));
  EXPECT_EQ(Message(okPopup), "Reward received!");
  EXPECT_EQ(At("ItemShop/Panel/CoinWindow/CoinText").GetComponent<platform::UiAnimator>()->currentState(), "reward");
  Press(KeyCode::Escape);  // the message only informs: closing it changes nothing
  EXPECT_FALSE(PopupShown(okPopup));
  EXPECT_EQ(StoredCoins(), 750);

  struct Case {
    const char* name;
    bool accept;
    platform::ShowResult result;
    const char* message;  // on the OK popup, or null for none
  };
  for (const Case& c :
       {Case{"cancelled", false, platform::ShowResult::FINISHED, nullptr},
        Case{"skipped", true, platform::ShowResult::SKIPPED, nullptr},
        Case{"failed", true, platform::ShowResult::FAILED, "The video could not be played. Please try again later."}}) {
    SCOPED_TRACE(c.name);
    const size_t shows = ads->shownPlacements.size();
    itemShop->coinWindow->GetCoins();
    // Nothing is scripted for the cancelled case, so no outcome is left waiting for the next one.
    if (c.accept) ads->Script(c.result);
    Click(Centre(c.accept ? "VideonConfirmationPopup/Container/OkButton"
                          : "VideonConfirmationPopup/Container/CancelButton"));
    // Cancelling must not show a video at all, while skipped and failed ones count as shown.
    EXPECT_EQ(ads->shownPlacements.size(), shows + (c.accept ? 1 : 0));
    EXPECT_EQ(StoredCoins(), 750);
    EXPECT_EQ(PopupShown(okPopup), c.message != nullptr);
    if (c.message) {
      EXPECT_EQ(Message(okPopup), c.message);
    }
    okPopup->HidePopup();
  }

  // With the shop closed its coin window hears no video at all.
  itemShop->OnExitButtonPressed();
  // Raised by hand, as if some other screen had shown the video: a coin window still listening
  // would add 500.
  RewardedAdsButton::OnAdViewed.Raise();
  EXPECT_EQ(StoredCoins(), 750);
}

// The shops must skip what they cannot sell and keep the four shipped offers in order. A skipped
// offer is logged as a warning and takes no slot in the list.
TEST_F(ShopWindowsTest, OffersNamingUnknownItemsOrMissingFightersAreLoggedAndLeftOut) {
  Write("Shop/Items/Rocket.json",
        R"({"type": "ItemShopData", "itemId": 9, "itemValue": 10, "itemName": "items.rocket"})");
  // Shares id 1 with the bat; being added after it in the list, it is the later one and is
  // dropped.
  Write("Shop/Items/BatAgain.json",
        R"({"type": "ItemShopData", "itemId": 1, "itemValue": 1, "itemName": "items.baseball"})");
  // Ghost names a blueprint that does not exist and Faceless names none; Torn is cut off in the
  // middle of its JSON.
  Write(
      "Shop/Characters/Ghost.json",
      R"({"type": "CharacterItemShopData", "itemId": 7, "itemName": "characters.7", "characterPrefab": "Characters/Nobody", "available": true, "locked": true})");
  Write("Shop/Characters/Faceless.json", R"({"type": "CharacterItemShopData", "itemId": 8, "available": true})");
  Write("Shop/Characters/Torn.json", R"({"type": "CharacterItemShopData", "itemId": )");
  Edit("UI/Screens/ItemShop.json", [](auto& screen) {
    // The index counts on the window being the third component in the screen's file; moving it
    // there breaks this edit.
    auto& offers = screen["components"][2]["items"];
    // Put second and not last, to show that leaving it out does not disturb the offers behind it.
    offers.insert(offers.begin() + 1, "Shop/Items/Rocket");
    offers.push_back("Shop/Items/BatAgain");
    offers.push_back("Shop/Items/Nowhere");
    offers.push_back("Shop/Characters/Fighter2");  // a character offer is no item
  });
  Edit("UI/Screens/CharacterShop.json", [](auto& screen) {
    auto& offers = screen["components"][2]["items"];
    offers.insert(offers.begin(), "Shop/Characters/Ghost");
    offers.push_back("Shop/Characters/Faceless");
    offers.push_back("Shop/Characters/Torn");
    offers.push_back("Shop/Items/Gun");  // an item offer is no character
  });
  StoreDefaults();
  BringUp();

  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "sells the unknown item \"items.rocket\""));
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "repeats the id 1"));
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "no item offer at \"Shop/Items/Nowhere\""));
  // The two mix-ups are caught differently: a character offer in the item shop fails on its name,
  // an item offer in the character shop is not taken as an offer at all.
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "sells the unknown item \"characters.2\""));
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "the missing fighter blueprint \"Characters/Nobody\""));
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "Faceless\" names no fighter blueprint"));
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "no character offer at \"Shop/Characters/Torn\""));
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "no character offer at \"Shop/Items/Gun\""));

  std::vector<std::string> sold;
  for (const auto& offer : itemShop->items) sold.push_back(offer->itemName);
  EXPECT_EQ(sold, (std::vector<std::string>{"items.baseball", "items.knife", "items.gun", "items.health"}));
  std::vector<std::int32_t> fighters;
  for (const auto& offer : characterShop->items) fighters.push_back(offer->itemId);
  EXPECT_EQ(fighters, (std::vector<std::int32_t>{1, 2, 3, 4}));

  // What is left works as usual; a press naming no offer is logged and changes nothing.
  itemShop->ShowShop();
  Frames(1);
  EXPECT_EQ(ItemCaption(1, "Name"), "Knife");
  // Ids 9 and 7 belong to Rocket and Ghost, so a press on a left-out offer is what is tried.
  itemShop->OnBuyItemButtonPressed(9);
  characterShop->OnCharacterItemButtonPressed(7);
  EXPECT_TRUE(log.Contains("no offer with id 9"));
  EXPECT_TRUE(log.Contains("no character offer with id 7"));
  EXPECT_EQ(StoredCoins(), 250);
}

}  // namespace
}  // namespace game
