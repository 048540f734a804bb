/*
 * Opens the move list in a chosen language and compares its rows with the wording expected for
 * keys, pad and touch, also after the bindings in PlayerPreferences change. Open stores defaults,
 * brings the scene up and shows the window, so it has to run before any row is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShopFixture.h"
#include "progress/PlayerPreferences.h"
#include "ui/MoveListWindow.h"

namespace game {
namespace {

class MoveListWindowTest : public testing::ShopUiTest {
 protected:
  // Time is advanced after showing the window so that its rows are filled in before a test reads
  // them.
  MoveListWindow& Open(const std::string& language = "English") {
    StoreDefaults();
    BringUp(language);
    auto* window = Screen("MoveList").GetComponent<MoveListWindow>();
    window->ShowWindow();
    Advance(0.1f);
    return *window;
  }
  // Builds the path from row and column: "jumpkick" and "Pad" read
  // MoveList/Panel/Rows/jumpkick/Pad.
  std::string Row(const std::string& move, const std::string& column) {
    return Caption("MoveList/Panel/Rows/" + move + "/" + column);
  }
};

TEST_F(MoveListWindowTest, EveryMoveShowsTheChosenFightersKeysPadButtonsAndGesture) {
  Open();
  EXPECT_EQ(Caption("MoveList/Panel/Title"), "Moves of Dex Marlowe");
  EXPECT_EQ(Row("walk", "Keys"), "← / A  or  → / D");
  EXPECT_EQ(Row("jumpkick", "Keys"), "Space, then X / K");
  EXPECT_EQ(Row("jumpkick", "Pad"), "A, then Y");
  EXPECT_EQ(Row("jumpkick", "Touch"), "JUMP, then KICK");
  EXPECT_EQ(Row("special", "Move"), "Special: 6 punches") << "the fighter's own special, from its blueprint";
  EXPECT_EQ(Row("special", "Pad"), "LB, with a full energy slot");
  EXPECT_EQ(Row("weapons", "Keys"), "1, 2, 3, 5");
  for (const auto& row : Screen("MoveList").GetComponent<MoveListWindow>()->ShownRows()) {
    for (const std::string* text : {&row.name, &row.keys, &row.pad, &row.touch}) {
      EXPECT_FALSE(text->empty());
      EXPECT_EQ(text->find("moves."), std::string::npos) << *text << ": a text key with no text";
      // A brace left in a text would be a format placeholder that was not filled in.
      EXPECT_EQ(text->find('{'), std::string::npos) << *text;
    }
  }
}

TEST_F(MoveListWindowTest, ItSpeaksSpanish) {
  Open("Spanish");
  EXPECT_EQ(Caption("MoveList/Panel/Title"), "Movimientos de Dex Marlowe");
  EXPECT_EQ(Row("jumpkick", "Keys"), "Space, luego X / K");
  EXPECT_EQ(Row("special", "Move"), "Especial: 6 puñetazos");
}

TEST_F(MoveListWindowTest, ARebindingShowsAtOnceEvenWhileTheListIsOpen) {
  Open();
  // This is a reference to the live preferences. Nothing tells the window about the edits; it has
  // to notice them by itself in the frames that follow.
  auto& settings = PlayerPreferences::Current();
  settings.keyBindings["Kick"] = {"Q"};
  // Kick had this button, so the row goes from "A, then Y" to "Y, then —": Jump takes Y and Kick
  // is left with no pad button.
  settings.padBindings["Jump"] = {"JoystickButton3"};
  Advance(0.05f);
  EXPECT_EQ(Row("jumpkick", "Keys"), "Space, then Q");
  EXPECT_EQ(Row("jumpkick", "Pad"), "Y, then —") << "Y moved from Kick to Jump, as the Controls screen moves it";
  EXPECT_EQ(Row("kick", "Keys"), "Q, again and again");

  // With no entry of their own, the actions go back to the default bindings, so X / K returns.
  settings.keyBindings.clear();
  settings.padBindings.clear();
  Advance(0.05f);
  EXPECT_EQ(Row("jumpkick", "Keys"), "Space, then X / K");
}

}  // namespace
}  // namespace game
