/*
 * Checks how a player's own key choices are laid over the authored bindings. Apply merges the
 * choices into a list of controls, while a Table edits keys slot by slot, and its Differences
 * yields choices that Apply accepts again. The last test reads the shipped bindings through
 * LoadAuthored.
 */
#include "combat/KeyBindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRuntime.h"
#include "app/registration/ComponentRegistration.h"

namespace {

using game::InputControl;
using game::INPUTTYPE;
using game::KeyBindings;
using platform::KeyCode;

// Punch has two keys so that the tests can tell replacing one slot from replacing the action's
// whole list.
std::vector<InputControl> Authored() {
  return {{"Punch", INPUTTYPE::KEYBOARD, KeyCode::Z},
          {"Punch", INPUTTYPE::KEYBOARD, KeyCode::J},
          {"Kick", INPUTTYPE::KEYBOARD, KeyCode::X},
          {"Jump", INPUTTYPE::KEYBOARD, KeyCode::Space}};
}

// Keeps the order of the controls, because the first key of an action is its slot 0. An action
// without keys gives an empty list.
std::vector<std::string> KeysOf(const std::vector<InputControl>& controls, const std::string& action) {
  std::vector<std::string> keys;
  for (const auto& c : controls) {
    if (c.Action == action) keys.push_back(platform::KeyCodeName(c.key));
  }
  return keys;
}

TEST(KeyBindingsTest, ThePlayersKeysReplaceAnActionsAndLeaveEveryOtherAction) {
  struct Case {
    const char* what;
    KeyBindings::Bindings player;
    std::vector<std::string> punch, kick, jump;
  };
  // A player's list replaces the whole set, so Q removes both Z and J. A key serves one action
  // only, so giving Z to Kick leaves Punch with J. An empty list unbinds Jump, whereas an action
  // not mentioned keeps its authored keys.
  const Case cases[] = {
      {"nothing rebound", {}, {"Z", "J"}, {"X"}, {"Space"}},
      {"punch on Q", {{"Punch", {"Q"}}}, {"Q"}, {"X"}, {"Space"}},
      {"kick takes Z from punch", {{"Kick", {"Z"}}}, {"J"}, {"Z"}, {"Space"}},
      {"jump left without a key", {{"Jump", {}}}, {"Z", "J"}, {"X"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto controls = KeyBindings::Apply(Authored(), c.player, INPUTTYPE::KEYBOARD);
    EXPECT_EQ(KeysOf(controls, "Punch"), c.punch);
    EXPECT_EQ(KeysOf(controls, "Kick"), c.kick);
    EXPECT_EQ(KeysOf(controls, "Jump"), c.jump);
    // Applying again (a second Init) changes nothing.
    EXPECT_EQ(KeysOf(KeyBindings::Apply(controls, c.player, INPUTTYPE::KEYBOARD), "Punch"), c.punch);
  }
}

TEST(KeyBindingsTest, BindingASlotMovesTheKeyAndNamesTheActionThatLostIt) {
  KeyBindings::Table table(Authored());
  EXPECT_EQ(table.Bind("Punch", 0, "Q"), std::nullopt);
  EXPECT_EQ(table.KeysOf("Punch"), (std::vector<std::string>{"Q", "J"}));
  // X belonged to Kick, so Bind returns that name, and Kick is left with no key. A free key such
  // as Q returns nothing.
  EXPECT_EQ(table.Bind("Punch", 1, "X"), "Kick");
  EXPECT_EQ(table.KeysOf("Punch"), (std::vector<std::string>{"Q", "X"}));
  EXPECT_TRUE(table.KeysOf("Kick").empty());
  EXPECT_EQ(table.Bind("Kick", 5, "K"), std::nullopt) << "a slot past the end appends";
  EXPECT_EQ(table.KeysOf("Kick"), std::vector<std::string>{"K"});

  // Only what differs from the defaults is kept; an action now left alone is not.
  const KeyBindings::Table defaults(Authored());
  // Punch and Kick now differ from the authored keys and are listed in full. Jump was not touched
  // and is left out.
  const auto differences = table.Differences(defaults);
  EXPECT_EQ(differences, (KeyBindings::Bindings{{"Punch", {"Q", "X"}}, {"Kick", {"K"}}}));
  // The differences laid over the authored bindings give the table back.
  const auto applied = KeyBindings::Apply(Authored(), differences, INPUTTYPE::KEYBOARD);
  EXPECT_EQ(KeysOf(applied, "Punch"), table.KeysOf("Punch"));
  EXPECT_EQ(KeysOf(applied, "Kick"), table.KeysOf("Kick"));
  EXPECT_EQ(KeysOf(applied, "Jump"), table.KeysOf("Jump"));
}

class AuthoredBindingsTest : public testing_support::RuntimeTest {};

TEST_F(AuthoredBindingsTest, TheShippedInputManagerIsReadAsAFightReadsIt) {
  // The types are registered first, because LoadAuthored reads the bindings from the shipped input
  // manager and needs its component type.
  app::RegisterGameTypes();
  const auto authored = KeyBindings::LoadAuthored();
  const KeyBindings::Table keyboard(authored.keyboard);
  EXPECT_EQ(keyboard.KeysOf("Punch"), (std::vector<std::string>{"Z", "J"}));
  EXPECT_EQ(KeyBindings::Table(authored.joypad).KeysOf("Jump"), std::vector<std::string>{"JoystickButton0"});
}

}  // namespace
