/*
 * Drives the shipped HUD the way a fight does and reads back what its widgets display: captions,
 * slider values, sprites, tints and running animations. The fixture builds a fighter and an input
 * manager and shows the HUD; the tests then change game components or raise the static events
 * directly. Several tests send an enemy's event to prove that the fighter's bars filter by unit,
 * and several hide and show the HUD, because widgets miss what happens while they are hidden.
 * Input runs the other way: touches on the canvas come out as InputManager events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "RecordingPainter.h"
#include "app/draw/UiRenderer.h"
#include "combat/ComboSystem.h"
#include "combat/EnergySystem.h"
#include "combat/HealthSystem.h"
#include "combat/InputManager.h"
#include "combat/StaminaSystem.h"
#include "enemies/EnemyActions.h"
#include "flow/MyGameManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiAnimator.h"
#include "progress/PlayerInventory.h"
#include "ui/UIEnergyBar.h"
#include "ui/UIPauseText.h"
#include "ui/UIPlayerItemButton.h"
#include "ui/UIPlayerItemsPanel.h"
#include "ui/UIPointsText.h"

namespace game {
namespace {

using platform::Color;
using platform::GameObject;

// The shipped HUD in a fight: a fighter with its health, energy, stamina and kit, an input
// manager behind the touch buttons, and enemies that get hit.
class HudTest : public testing::ShippedUiTest {
 protected:
  // BringUp has to come first, since it registers the component types and loads the canvas that ui
  // refers to. The fighter gets its tag, portrait, name and systems before the HUD is shown, so
  // the widgets find a finished fighter when they come up. Tests start one second of scene time
  // later, with 20 health and an empty kit.
  void SetUp() override {
    ShippedUiTest::SetUp();
    BringUp("English");
    auto& inputObject = scene().CreateGameObject("InputManager");
    input = &inputObject.AddComponent<InputManager>();
    input->Init(input);

    fighter = &scene().CreateGameObject("Fighter");
    fighter->SetTag("Player");
    health = &fighter->AddComponent<HealthSystem>();
    health->Init(20);
    health->HUDPortrait = "UI/Portraits/Axel";
    health->PlayerName = "Axel";
    energy = &fighter->AddComponent<EnergySystem>();
    energy->Init();
    stamina = &fighter->AddComponent<StaminaSystem>();
    inventory = &fighter->AddComponent<PlayerInventory>();

    ui->ShowMenu("HUD");
    Advance(1.0f);
  }

  // Makes a named target with hp as its starting health. The scene owns the object, so the
  // returned reference is good only while the scene keeps it.
  GameObject& Enemy(const std::string& name, int hp) {
    GameObject& enemy = scene().CreateGameObject("Thug");
    enemy.SetTag("Enemy");
    enemy.AddComponent<HealthSystem>().Init(hp);
    auto& actions = enemy.AddComponent<EnemyActions>();
    actions.enemyName = name;
    actions.SetEnabled(false);  // a punching bag: no behaviour
    return enemy;
  }

  float SliderValue(const std::string& path) { return Get<platform::Slider>(path).value(); }

  // Set in SetUp and not owned here: the scene holds the objects and their components, and these
  // pointers only save the tests a lookup.
  InputManager* input = nullptr;
  GameObject* fighter = nullptr;
  HealthSystem* health = nullptr;
  EnergySystem* energy = nullptr;
  StaminaSystem* stamina = nullptr;
  PlayerInventory* inventory = nullptr;
};

TEST_F(HudTest, TheComboCounterShowsFromTheSecondHitAndAnimatesEachShownValue) {
  auto& animator = Get<platform::UiAnimator>("HUD/ComboCounter/Count");
  auto& backdrop = Get<platform::Image>("HUD/ComboCounter");
  EXPECT_EQ(Caption("HUD/ComboCounter/Count"), "");
  EXPECT_FALSE(backdrop.enabled());

  // Nothing hands this object to the counter, so the test also proves that hits reach the HUD
  // without any wiring by the caller.
  ComboSystem combo;
  struct Step {
    void (ComboSystem::*hit)();
    const char* count;
    const char* caption;
    bool shown;
  };
  // The steps share one ComboSystem and build on each other, so their order matters: reset to 0,
  // then hits 1, 2 and 3, then a reset. A step moved or inserted changes the count expected from
  // those after it.
  const std::vector<Step> steps = {
      {&ComboSystem::ResetCombo, "", "", false},   // 0: hidden
      {&ComboSystem::UpdateCombo, "", "", false},  // 1: a single hit is no combo
      {&ComboSystem::UpdateCombo, "2", "HITS", true}, {&ComboSystem::UpdateCombo, "3", "HITS", true},
      {&ComboSystem::ResetCombo, "", "", false},  // a miss hides it again
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    // Ends the animation left from the step before, so isPlaying below speaks for this hit alone.
    // Without it the last step could still see the animation started by the count of 3.
    animator.Finish();
    (combo.*steps[i].hit)();
    EXPECT_EQ(Caption("HUD/ComboCounter/Count"), steps[i].count);
    EXPECT_EQ(Caption("HUD/ComboCounter/Hits"), steps[i].caption);
    EXPECT_EQ(backdrop.enabled(), steps[i].shown);
    EXPECT_EQ(animator.isPlaying(), steps[i].shown);
  }
}

TEST_F(HudTest, TheEnergyBarFollowsTheFightersChargeAndIgnoresOtherUnits) {
  auto& slider = Get<platform::Slider>("HUD/PlayerHealthBar/Energy/EnergyBar");
  EXPECT_FLOAT_EQ(slider.maxValue, 30.0f) << "three slots of ten";
  energy->AddEnergy(10);
  energy->AddEnergy(10);
  energy->AddEnergy(4);
  // 10 + 10 + 4 gives 24, and 24 of 30 is a fill of 0.8.
  EXPECT_FLOAT_EQ(slider.value(), 24.0f);
  EXPECT_FLOAT_EQ(Get<platform::Image>("HUD/PlayerHealthBar/Energy/EnergyBar/Fill").fillAmount, 0.8f);

  GameObject& enemy = Enemy("Vinnie", 10);
  // The event names the enemy as its unit. A bar that ignored the unit would drop from 24 to 3.
  EnergySystem::onEnergyChange.Raise(3.0f, &enemy);
  EXPECT_FLOAT_EQ(slider.value(), 24.0f);

  // Hiding the HUD detaches the bar and empties it; it comes back empty.
  ui->DisableAllScreens();
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);
  // This gain happens while the bar is detached, and showing the HUD again does not fetch the
  // current charge. The bar stays at zero until a later change is raised.
  energy->AddEnergy(5);
  ui->ShowMenu("HUD");
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);
}

TEST_F(HudTest, AnEnergyValueAboveTheSliderMaximumShowsTheMaximum) {
  // Uses a separate bar with a range of 0 to 5, because the shipped one goes up to 30 and 7.5
  // would fit in it. The HUD's own bar is up as well and can hear the same events, but the checks
  // read the small slider.
  auto& canvas = MakeCanvas("Small");
  auto& barObject = MakeElement("Bar", canvas, {0, 0}, {100, 10}, false);
  auto& slider = barObject.AddComponent<platform::Slider>();
  slider.SetRange(0.0f, 5.0f);
  barObject.AddComponent<UIEnergyBar>().energySlider = &slider;
  EnergySystem::onEnergyChange.Raise(7.5f, fighter);
  EXPECT_FLOAT_EQ(slider.value(), 5.0f);
  // A value inside the range goes through unchanged, which shows that the earlier cut to 5 does
  // not stick.
  EnergySystem::onEnergyChange.Raise(2.5f, fighter);
  EXPECT_FLOAT_EQ(slider.value(), 2.5f);
}

TEST_F(HudTest, TheStaminaBarDrainsWhileDefendingAndKeepsItsValueWhenHidden) {
  const std::string bar = "HUD/PlayerHealthBar/Stamina/StaminaBar";
  EXPECT_FLOAT_EQ(SliderValue(bar), 10.0f);
  stamina->DecreaseStamina(1.0f);  // one second of blocking at the default rate
  // Compares with the system's own value instead of a fixed number, so a change to the default
  // drain rate does not break the test. The check below makes sure that something was drained at
  // all.
  EXPECT_FLOAT_EQ(SliderValue(bar), stamina->stamina.currentValue);
  EXPECT_LT(SliderValue(bar), 10.0f);
  const float drained = SliderValue(bar);

  StaminaSystem::onStaminaChange.Raise(9.0f, &Enemy("Vinnie", 10));
  EXPECT_FLOAT_EQ(SliderValue(bar), drained);
  // Unlike the energy bar, which empties when hidden, this one comes back with the value it last
  // showed.
  ui->DisableAllScreens();
  ui->ShowMenu("HUD");
  EXPECT_FLOAT_EQ(SliderValue(bar), drained);
}

TEST_F(HudTest, TheScoreShowsZeroForNoPointsAndAnimatesRealGains) {
  auto& animator = Get<platform::UiAnimator>("HUD/Score/Points");
  EXPECT_EQ(Caption("HUD/Score/Points"), "0");
  struct Case {
    int points;
    const char* shown;
    bool animated;
  };
  // Zero and negative points both read "0" and start no animation. The largest 32-bit int shows
  // that the caption is neither shortened nor wrapped. Zero follows 120 on purpose of order: a
  // caption left over from the earlier case would fail.
  for (const Case& c :
       std::vector<Case>{{120, "120", true}, {0, "0", false}, {-5, "0", false}, {2147483647, "2147483647", true}}) {
    SCOPED_TRACE(c.points);
    // Clears the animation of the previous case; otherwise the one started by 120 could still be
    // playing when 0 is checked.
    animator.Finish();
    MyGameManager::OnScoreChanged.Raise(c.points);
    EXPECT_EQ(Caption("HUD/Score/Points"), c.shown);
    EXPECT_EQ(animator.isPlaying(), c.animated);
  }
}

TEST_F(HudTest, TheFightersBarShowsPortraitNameAndHealthAndIgnoresEnemies) {
  const std::string bar = "HUD/PlayerHealthBar/HealthBar";
  EXPECT_EQ(Get<platform::Image>("HUD/PlayerHealthBar/Portrait").sprite, "UI/Portraits/Axel");
  EXPECT_EQ(Caption("HUD/PlayerHealthBar/Name"), "Axel");
  // The slider holds a fraction of the maximum, not points: 20 of 20 is 1.0, and after a hit of 5
  // it is 15 / 20 = 0.75.
  EXPECT_FLOAT_EQ(SliderValue(bar), 1.0f);
  health->SubstractHealth(5);
  EXPECT_FLOAT_EQ(SliderValue(bar), 0.75f);
  GameObject& enemy = Enemy("Vinnie", 10);
  Frames(2);
  // Leaves the enemy 4 of 10, so a fighter's bar that took any unit's health would show 0.4 here.
  enemy.GetComponent<HealthSystem>()->SubstractHealth(6);
  EXPECT_FLOAT_EQ(SliderValue(bar), 0.75f);
}

TEST_F(HudTest, TheEnemyBarShowsTheEnemyBeingHitAndHidesTwoSecondsAfterItsDeath) {
  const std::string bar = "HUD/EnemyHealthBar/HealthBar";
  EXPECT_FALSE(At(bar).activeSelf()) << "hidden until an enemy is hit";
  GameObject& enemy = Enemy("Vinnie", 10);
  Frames(2);
  auto* enemyHealth = enemy.GetComponent<HealthSystem>();
  // 10 - 4 leaves 6 of 10, hence 0.6. This first hit is also what makes the hidden bar appear.
  enemyHealth->SubstractHealth(4);
  ASSERT_TRUE(At(bar).activeSelf());
  EXPECT_FLOAT_EQ(SliderValue(bar), 0.6f);
  EXPECT_EQ(Caption("HUD/EnemyHealthBar/Name"), "Vinnie");

  health->SubstractHealth(2);  // the fighter's own hits do not move the enemy bar
  // The fighter now stands at 18 of 20, so 0.9 would show up here if the enemy bar followed it.
  EXPECT_FLOAT_EQ(SliderValue(bar), 0.6f);
  EXPECT_EQ(Caption("HUD/EnemyHealthBar/Name"), "Vinnie");

  // Takes the remaining 6 points, and this death starts the wait before the bar is hidden.
  enemyHealth->SubstractHealth(6);
  EXPECT_TRUE(At(bar).activeSelf()) << "the empty bar stays up a while";
  EXPECT_FLOAT_EQ(SliderValue(bar), 0.0f);
  // The two waits sit on either side of the two-second limit: at 1.9 seconds the bar and name are
  // still there, at 2.1 both are gone.
  Advance(1.9f);
  EXPECT_TRUE(At(bar).activeSelf());
  EXPECT_EQ(Caption("HUD/EnemyHealthBar/Name"), "Vinnie");
  Advance(0.2f);
  EXPECT_FALSE(At(bar).activeSelf());
  EXPECT_EQ(Caption("HUD/EnemyHealthBar/Name"), "");
}

TEST_F(HudTest, ItemButtonsShowTheKitAndFollowTheFightersAnswers) {
  inventory->inventory.AddItem("items.health", 2);
  inventory->inventory.AddItem("items.baseball", 1);
  // No knife at all, and a gun entry that has run out.
  inventory->inventory.AddItem("items.gun", 0);
  // Init reads the inventory into the buttons, so the items are added before this call. An item
  // with a count of 0 and one that was never added look the same: a dash and a black icon.
  Get<UIPlayerItemsPanel>("HUD/UIPlayerItems").Init(inventory);
  struct Shown {
    const char* button;
    const char* count;
    Color tint;
  };
  for (const Shown& s : std::vector<Shown>{{"HealthItem", "2", Color::White()},
                                           {"BatItem", "1", Color::White()},
                                           {"KnifeItem", "-", Color::Black()},
                                           {"GunItem", "-", Color::Black()}}) {
    SCOPED_TRACE(s.button);
    const std::string path = std::string("HUD/UIPlayerItems/") + s.button;
    EXPECT_EQ(Caption(path + "/Badge/Count"), s.count);
    EXPECT_EQ(Get<platform::Image>(path + "/Icon").color, s.tint);
  }

  // A thumb on the health button: the input handling hears the item, the fighter answers.
  std::vector<std::string> heard;
  int left = 1;
  // Plays the fighter's part: it notes the action and answers with whatever left holds at that
  // moment, so the test steers the reply by changing left between presses. The state is not looked
  // at, so a release event would add a second entry to heard. The answer is a temporary that dies
  // when the callback returns, so the button has to take the count during the call. Both captured
  // locals must outlive the subscription.
  auto listening = InputManager::onInputEvent.Subscribe(
      [&](const std::string& action, BUTTONSTATE state, const ResponseCallback& callback) {
        heard.push_back(action);
        if (callback) callback(testing::ItemAnswer(action, left).get());
      });
  const auto button = Centre("HUD/UIPlayerItems/HealthItem");
  PointerDown(button);
  PointerUp(button);
  EXPECT_EQ(heard, (std::vector<std::string>{"items.health"})) << "a release uses nothing";
  EXPECT_EQ(Caption("HUD/UIPlayerItems/HealthItem/Badge/Count"), "1");

  // The next press still goes through, because the badge shows 1; the answer of 0 is what turns it
  // to a dash and blocks later presses.
  left = 0;
  Click(button);
  EXPECT_EQ(Caption("HUD/UIPlayerItems/HealthItem/Badge/Count"), "-");
  EXPECT_EQ(Get<platform::Image>("HUD/UIPlayerItems/HealthItem/Icon").color, Color::Black());
  // Drops the earlier presses, so the check below sees just the click on the used-up button.
  heard.clear();
  Click(button);
  EXPECT_TRUE(heard.empty()) << "a badge with none left takes no press";
  // Calls the button directly, because a button at zero sends no event and a click could not bring
  // an answer back. A count above zero restores the number and the white icon.
  Get<UIPlayerItemButton>("HUD/UIPlayerItems/HealthItem")
      .OnButtonCallback(testing::ItemAnswer("items.health", 2).get());
  EXPECT_EQ(Caption("HUD/UIPlayerItems/HealthItem/Badge/Count"), "2");
  EXPECT_EQ(Get<platform::Image>("HUD/UIPlayerItems/HealthItem/Icon").color, Color::White());

  // An empty answer (or one of another kind) leaves the count alone.
  Get<UIPlayerItemButton>("HUD/UIPlayerItems/HealthItem").OnButtonCallback(nullptr);
  EXPECT_EQ(Caption("HUD/UIPlayerItems/HealthItem/Badge/Count"), "2");
}

TEST_F(HudTest, AMissingInventoryOrButtonLeavesThePanelAsItIs) {
  auto& panel = Get<UIPlayerItemsPanel>("HUD/UIPlayerItems");
  ASSERT_EQ(panel.items.size(), 4u);
  panel.Init(nullptr);
  EXPECT_EQ(Caption("HUD/UIPlayerItems/HealthItem/Badge/Count"), "-");
  // Puts the null in second place, with real buttons on both sides of it, so a panel that stopped
  // at the gap would leave later buttons unset.
  panel.items.insert(panel.items.begin() + 1, nullptr);
  inventory->inventory.AddItem("items.gun", 3);
  panel.Init(inventory);
  EXPECT_EQ(Caption("HUD/UIPlayerItems/GunItem/Badge/Count"), "3") << "a missing button is skipped, the rest are set";
}

TEST_F(HudTest, HiddenWidgetsMissEventsAndKeepTheirLastDisplay) {
  ComboSystem combo;
  combo.UpdateCombo();
  combo.UpdateCombo();
  MyGameManager::OnScoreChanged.Raise(40);
  ui->DisableAllScreens();
  // The third hit counts in the ComboSystem but not on screen. The HUD therefore comes back with
  // 2, and the fourth hit takes the caption straight to 4. The score likewise stays at 40 although
  // 90 was raised.
  combo.UpdateCombo();
  MyGameManager::OnScoreChanged.Raise(90);
  ui->ShowMenu("HUD");
  EXPECT_EQ(Caption("HUD/ComboCounter/Count"), "2");
  EXPECT_EQ(Caption("HUD/Score/Points"), "40");
  combo.UpdateCombo();
  EXPECT_EQ(Caption("HUD/ComboCounter/Count"), "4");
}

TEST_F(HudTest, TheHudAndTouchPanelLoadCleanlyAndDrawTranslated) {
  // Other screens of the resource report on their own content; these are the fight's parts.
  for (const auto& entry : log.entries()) {
    // Plain messages are let through; an entry of another level fails the test if it mentions one
    // of the parts below. The search is for a substring, so a path such as HUD/Score in the
    // message counts too.
    if (entry.level == platform::Log::Level::Plain) continue;
    for (const char* part : {"HUD", "TouchControls", "UiAnimator", "UIJoystick", "UIPlayerItems", "UIHUDHealthBar"}) {
      EXPECT_EQ(entry.message.find(part), std::string::npos) << entry.message;
    }
  }
  ComboSystem combo;
  for (int i = 0; i < 5; ++i) combo.UpdateCombo();
  testing::RecordingPainter painter;
  app::UiRenderer::Draw(painter, scene());
  EXPECT_NE(painter.FindText("5"), nullptr);
  EXPECT_NE(painter.FindText("HITS"), nullptr);
  EXPECT_NE(painter.FindText("Axel"), nullptr);
  // LanguajeManager answers "text" for a key it cannot find, so drawing that word means a caption
  // was not translated.
  for (const auto& text : painter.Texts()) EXPECT_NE(text, "text");
}

TEST_F(HudTest, ThePauseCaptionsAreTranslatedWhenThePauseScreenShows) {
  auto& canvas = MakeCanvas("PauseCanvas");
  // Keeps the canvas inactive until the three targets are assigned. Activating it is what fills
  // the captions; nothing else in the test asks for them.
  canvas.SetActive(false);
  auto& captions = canvas.AddComponent<UIPauseText>();
  captions.pauseText = &MakeElement("Title", canvas, {0, 0}, {100, 20}, false).AddComponent<platform::Text>();
  captions.resumeText = &MakeElement("Resume", canvas, {0, 20}, {100, 20}, false).AddComponent<platform::Text>();
  captions.mainMenuText = &MakeElement("Main", canvas, {0, 40}, {100, 20}, false).AddComponent<platform::Text>();
  canvas.SetActive(true);
  EXPECT_EQ(captions.pauseText->text, "Paused");
  EXPECT_EQ(captions.resumeText->text, "Resume");
  EXPECT_EQ(captions.mainMenuText->text, "Main menu");
}

TEST_F(HudTest, TheTouchPanelSendsTheFightersActions) {
  std::vector<std::pair<std::string, BUTTONSTATE>> heard;
  auto listening =
      InputManager::onInputEvent.Subscribe([&](const std::string& action, BUTTONSTATE state, const ResponseCallback&) {
        heard.push_back({action, state});
      });
  for (const char* button : {"PunchButton", "KickButton", "JumpButton", "DefendButton", "RunButton"}) {
    Click(Centre(std::string("ZedTouchScreenControls/ButtonsArea/") + button));
  }
  // Click sends a press and a release, and four of the buttons pass on both. RunButton reports the
  // press alone, so the list has nine entries for five clicks.
  const std::vector<std::pair<std::string, BUTTONSTATE>> expected = {
      {"Punch", BUTTONSTATE::PRESS},  {"Punch", BUTTONSTATE::RELEASE},  {"Kick", BUTTONSTATE::PRESS},
      {"Kick", BUTTONSTATE::RELEASE}, {"Jump", BUTTONSTATE::PRESS},     {"Jump", BUTTONSTATE::RELEASE},
      {"Defend", BUTTONSTATE::PRESS}, {"Defend", BUTTONSTATE::RELEASE}, {"Run", BUTTONSTATE::PRESS}};
  EXPECT_EQ(heard, expected);

  std::vector<platform::Vector2> directions;
  auto steering = InputManager::onDirectionInputEvent.Subscribe(
      [&](const platform::Vector2& d, bool, game::VerticalSteer) { directions.push_back(d); });
  const auto stick = Centre("ZedTouchScreenControls/JoystickArea/Joystick");
  PointerDown(stick);
  DragTo(stick + platform::Vector2(100.0f, 0.0f));  // right, past the knob's reach
  // Has to stop the test on failure, since back() on an empty vector is undefined.
  ASSERT_FALSE(directions.empty());
  // The direction is capped at length 1: a drag of 100 to the right still reads (1, 0).
  EXPECT_NEAR(directions.back().x, 1.0f, 1e-4f);
  EXPECT_NEAR(directions.back().y, 0.0f, 1e-4f);
  PointerUp(stick);
}

}  // namespace
}  // namespace game
