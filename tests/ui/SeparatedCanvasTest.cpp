/*
 * Loads the shipped canvas in Spanish, without the rest of the menu scene, and drives it through
 * UIManager calls, keys and clicks. The tests check that the expected screens, popups and alerts
 * are wired up, and then follow the main menu, the confirmation popup and the HUD with its pause
 * screen. Screens fade in under a cover that blocks input, so tests advance time after showing a
 * screen and before using it. Where it matters that something is really drawn, the scene is
 * rendered into a recording painter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingPainter.h"
#include "ShippedCanvasFixture.h"
#include "app/draw/UiRenderer.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/ConfirmationPopup.h"
#include "ui/IConfirmationPopup.h"
#include "ui/LanguajeManager.h"
#include "ui/TextFormat.h"
#include "ui/UIManager.h"

namespace game {
namespace {

using platform::KeyCode;

// Writes down the popup's callbacks in order, so one comparison shows both which buttons answered
// and that none answered twice.
class Answer : public platform::Component, public IConfirmationPopup {
 public:
  std::vector<std::string> heard;
  void OnOkButtonClick() override { heard.push_back("ok"); }
  void OnCancelButtonClick() override { heard.push_back("cancel"); }
  void OnCloseButtonClick() override { heard.push_back("close"); }
};

// The shipped UI resource and texts, brought up the way a level does and driven by keys,
// pointer and the game's calls.
class SeparatedCanvasTest : public testing::ShippedCanvasTest {
 protected:
  void SetUp() override {
    ShippedCanvasTest::SetUp();
    LoadShippedCanvas("Spanish");
  }
  // Gives an empty string when nothing is selected, which the tests use to check that no control
  // has the focus.
  std::string Focused() {
    auto* s = scene().FindSystem<platform::EventSystem>()->selected();
    return s ? s->gameObject().name() : "";
  }
};

TEST_F(SeparatedCanvasTest, HoldsEveryScreenPopupAndAlertTheGameAsksForAndLoadsCleanly) {
  for (const char* name : {"HUD", "Alert", "ZedTouchScreenControls", "GameOver", "OptionMenu", "ItemShop",
                           "CharacterShop", "MainMenu", "Pause", "StatsMenu"}) {
    UI_Screen* screen = ui->GetMenu(name);
    ASSERT_NE(screen, nullptr) << name;
    EXPECT_NE(screen->UI_Gameobject, nullptr) << name;
    // A loaded screen stays inactive until it is asked for, so none may be visible at this point.
    EXPECT_FALSE(screen->UI_Gameobject->activeSelf()) << name;
  }
  for (const char* name : {"ConfirmationPopup", "VideonConfirmationPopup"}) {
    bool found = false;
    for (const UIPopup& popup : ui->UIPopus) {
      if (popup.UI_Name != name) continue;
      found = true;
      ASSERT_NE(popup.popup, nullptr);
      // The component and the object are separate fields of the entry; they have to belong
      // together, or showing one would not show the other.
      EXPECT_EQ(&popup.popup->gameObject(), popup.UI_Gameobject);
    }
    EXPECT_TRUE(found) << name;
  }
  EXPECT_NE(ui->FindAlert("wave"), nullptr);
  EXPECT_NE(ui->UIPlayerItems, nullptr);
  EXPECT_NE(ui->UI_fader, nullptr);
  // Nothing has cleared the log since loading, so a warning from the load itself is caught here.
  for (const auto& entry : log.entries()) {
    EXPECT_EQ(entry.level, platform::Log::Level::Plain) << entry.message;
  }
}

TEST_F(SeparatedCanvasTest, TheMainMenuWorksWithKeysOnly) {
  ui->ShowMenu("MainMenu");
  EXPECT_EQ(Caption("MainMenu/Buttons/StartButton/Label"), "Jugar");
  Press(KeyCode::DownArrow);  // the fade-in cover still blocks the menu
  EXPECT_EQ(Focused(), "");
  Advance(1.0f);
  // The key pressed under the cover leaves no trace: the focus is on the first button, not one
  // step further.
  EXPECT_EQ(Focused(), "StartButton") << "uncovered, the menu's first button takes the focus by itself";
  Press(KeyCode::DownArrow);
  Press(KeyCode::DownArrow);
  Press(KeyCode::DownArrow);
  EXPECT_EQ(Focused(), "OptionsButton");
  Press(KeyCode::Return);
  ASSERT_TRUE(At("OptionMenu").activeSelf());
  // The options open on top of the main menu, which stays active beneath them.
  EXPECT_TRUE(At("MainMenu").activeSelf());
  EXPECT_EQ(Caption("OptionMenu/Panel/Title"), "Opciones");
  EXPECT_EQ(Caption("OptionMenu/Panel/MusicToggle/Label"), "Música");

  EXPECT_EQ(Focused(), "SoundToggle") << "the window opens with its first control focused";
  Press(KeyCode::Escape);  // the window's close button answers the back key, not the quit button
  EXPECT_FALSE(At("OptionMenu").activeSelf());
  EXPECT_TRUE(At("MainMenu").activeSelf());
}

TEST_F(SeparatedCanvasTest, TheConfirmationPopupAsksInSpanishAndAnswersThePointer) {
  ui->ShowMenu("MainMenu");
  Advance(1.0f);
  // GetMenu hands back a UI_Screen pointer. The cast is valid only because this name belongs to a
  // popup entry.
  auto* entry = static_cast<UIPopup*>(ui->GetMenu("ConfirmationPopup"));
  auto& answer = scene().CreateGameObject("Quitter").AddComponent<Answer>();
  // The listener is set before the question is shown, so that the answer has somewhere to go.
  entry->popup->SetCurrentListener(&answer);
  entry->popup->ShowMessage(LanguajeManager::Text("exit.app"));
  EXPECT_EQ(Caption("ConfirmationPopup/Container/Message"), "¿Seguro que quieres salir del juego?");
  EXPECT_EQ(Caption("ConfirmationPopup/Container/OkButton/Label"), "Aceptar");
  EXPECT_EQ(Caption("ConfirmationPopup/Container/CancelButton/Label"), "Cancelar");
  EXPECT_FALSE(At("VideonConfirmationPopup").activeSelf());

  Click(Centre("MainMenu/Buttons/ShopButton"));  // covered by the popup: nothing opens
  EXPECT_FALSE(At("ItemShop").activeSelf());
  Click(Centre("ConfirmationPopup/Container/CancelButton"));
  // One click must both report the answer, exactly once, and close the popup.
  EXPECT_EQ(answer.heard, (std::vector<std::string>{"cancel"}));
  EXPECT_FALSE(At("ConfirmationPopup").activeSelf());

  // The listener is not set again: the one from the question stays in place and hears the "close"
  // below.
  entry->popup->ShowOKMessage(LanguajeManager::Text("message.no.gold"));
  EXPECT_FALSE(At("ConfirmationPopup/Container/CancelButton").activeSelf());
  Press(KeyCode::Escape);  // back closes the popup through its close button
  EXPECT_EQ(answer.heard, (std::vector<std::string>{"cancel", "close"}));
}

TEST_F(SeparatedCanvasTest, TheHudAnnouncesAWaveAndPausesThroughItsButtons) {
  ui->ShowMenu("HUD");
  EXPECT_TRUE(At("HUD").activeSelf());
  EXPECT_TRUE(At("ZedTouchScreenControls").activeSelf());
  EXPECT_TRUE(At("Alert").activeSelf());
  Advance(1.0f);

  // The number fills the placeholder of the translated text, which gives "Oleada 1".
  ui->ShowAlert("wave", TextFormat::Format(LanguajeManager::Text("ingame.panel.wave"), 1));
  Advance(0.5f);
  auto* wave = At("Alert/Wave").GetComponent<platform::CanvasGroup>();
  EXPECT_FLOAT_EQ(wave->alpha, 1.0f);
  game::testing::RecordingPainter painter;
  // Looks at the drawn output and not at the caption, so a text that is set but not painted would
  // fail.
  app::UiRenderer::Draw(painter, scene());
  EXPECT_NE(painter.FindText("Oleada 1"), nullptr);
  // The alert is fully visible after half a second and gone two seconds later, without a call to
  // hide it.
  Advance(2.0f);
  EXPECT_FLOAT_EQ(wave->alpha, 0.0f);

  Press(KeyCode::Return);  // in the fight the keys belong to the fighter: nothing is focused
  EXPECT_EQ(Focused(), "");
  Click(Centre("HUD/PauseButton"));
  ASSERT_TRUE(At("Pause").activeSelf());
  EXPECT_TRUE(At("HUD").activeSelf());
  EXPECT_EQ(Caption("Pause/Panel/Title"), "Pausa");
  Press(KeyCode::Escape);  // resume
  EXPECT_FALSE(At("Pause").activeSelf());

  // Without the mouse: Escape, P or the pad's Start pause; Escape, P or Start again resume.
  for (KeyCode pause : {KeyCode::Escape, KeyCode::P, KeyCode::JoystickButton7}) {
    // Each pause key is paired with each resume key, nine rounds in all. A round has to end with
    // the time scale back at 1, since the next one starts from a running game.
    for (KeyCode resume : {KeyCode::Escape, KeyCode::P, KeyCode::JoystickButton7}) {
      SCOPED_TRACE(platform::KeyCodeName(pause) + " then " + platform::KeyCodeName(resume));
      Press(pause);
      ASSERT_TRUE(At("Pause").activeSelf());
      EXPECT_EQ(platform::Time::timeScale(), 0.0f);
      Advance(1.0f);  // the pause screen fades in while the game stands still
      Press(resume);
      EXPECT_FALSE(At("Pause").activeSelf());
      EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    }
  }
  Press(KeyCode::JoystickButton1);  // the pad's B defends in the fight: it must not pause
  EXPECT_FALSE(At("Pause").activeSelf());
}

TEST_F(SeparatedCanvasTest, EveryScreenDrawsWithoutLeavingItsCaptionsUntranslated) {
  for (const char* name :
       {"MainMenu", "HUD", "Pause", "GameOver", "OptionMenu", "StatsMenu", "ItemShop", "CharacterShop"}) {
    SCOPED_TRACE(name);
    ui->ShowMenu(name);
    Advance(1.0f);
    // A new painter for each screen keeps the texts of an earlier one out of the check.
    game::testing::RecordingPainter painter;
    app::UiRenderer::Draw(painter, scene());
    EXPECT_FALSE(painter.calls.empty());
    for (const auto& text : painter.Texts()) EXPECT_NE(text, "text");
  }
}

}  // namespace
}  // namespace game
