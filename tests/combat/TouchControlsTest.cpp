/*
 * Drives the on-screen controls and checks the actions and directions they send to the input
 * manager's listeners. One fixture loads the real touch panel and moves simulated pointers over
 * it, a frame at a time, so a touch takes the same path from pointer to button or stick to event
 * as in play. The other calls the pointer handlers of a tap-and-hold button directly, with no
 * canvas. Both read the results from an InputLog, which tests clear when earlier events would
 * spoil a count. Locking the input manager is expected to silence buttons and stick alike.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "combat/InputManager.h"
#include "combat/UIButton.h"
#include "combat/UIJoystick.h"
#include "combat/UITouch.h"
#include "platform/input/Input.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using game::BUTTONSTATE;
using game::InputManager;
using game::UIJoystick;
using platform::GameObject;
using platform::Input;
using platform::Vector2;

using Action = combat_testing::InputLog::Action;

// The shipped touch panel on a 1280x720 screen, pressed with the pointer as a thumb would.
class TouchControlsTest : public combat_testing::CombatTest {
 protected:
  // The order matters: component types are registered before the prefab that uses them is loaded,
  // and the screen size is set before the panel is laid out. Listening starts last, followed by
  // one frame, so a test begins with the panel already running. A failed ASSERT here ends the
  // setup, and the test body is then skipped.
  void SetUp() override {
    CombatTest::SetUp();
    platform::ComponentRegistry::Register<platform::Canvas>("Canvas");
    platform::ComponentRegistry::Register<platform::RectTransform>("RectTransform");
    platform::ComponentRegistry::Register<platform::Image>("Image");
    platform::Canvas::SetScreenSize(Vector2(1280.0f, 720.0f));

    GameObject& managerObject = scene().CreateGameObject("InputManager");
    input = &managerObject.AddComponent<InputManager>();
    input->Init(input);  // a phone: touch mode

    GameObject& hud = scene().CreateGameObject("HUD");
    hud.AddComponent<platform::Canvas>();
    auto prefab = platform::Resources::LoadPrefab("Input/TouchControls");
    ASSERT_NE(prefab, nullptr);
    panel = scene().Instantiate(*prefab, platform::Vector3(0.0f), platform::math::Identity(), &hud.transform());
    ASSERT_NE(panel, nullptr);
    joystick = panel->transform().Find("Joystick")->gameObject().GetComponent<UIJoystick>();
    ASSERT_NE(joystick, nullptr);
    // Anything above a plain log entry while the panel loads fails the test, so a broken prefab
    // shows up here and not as a puzzling miss later.
    for (const auto& entry : log.entries()) {
      EXPECT_EQ(entry.level, platform::Log::Level::Plain) << "the shipped panel loads cleanly: " << entry.message;
    }
    events.Listen();
    Frames(1);
  }

  // Gives a child's centre in the coordinates the pointer uses, so tests follow the panel's layout
  // instead of fixed positions. The child must exist and have a RectTransform, as the lookups are
  // not checked.
  Vector2 Centre(const std::string& child) const {
    return panel->transform().Find(child)->gameObject().GetComponent<platform::RectTransform>()->rect().center();
  }
  // Setting the pointer only changes the input state; the frame that follows lets the controls
  // react to it. Drag and Release work the same way.
  void Press(const Vector2& at) {
    Input::SetPointer(at, true);
    Frames(1);
  }
  void Drag(const Vector2& to) {
    Input::MovePointer(to);
    Frames(1);
  }
  void Release() {
    // Lifts the pointer where it last was, so a drag ends at its final point and not back at the
    // press.
    Input::SetPointer(Input::pointerPosition(), false);
    Frames(1);
  }
  // Two touches 0.1 s apart, the second left down.
  void DoubleTap(const Vector2& at) {
    Press(at);
    Release();
    Advance(0.1f);
    Press(at);
  }

  InputManager* input = nullptr;
  GameObject* panel = nullptr;
  UIJoystick* joystick = nullptr;
  combat_testing::InputLog events;
};

TEST_F(TouchControlsTest, ButtonsSendTheirActionsThroughTheTouchPath) {
  EXPECT_EQ(input->inputType, game::INPUTTYPE::TOUCHSCREEN);
  Press(Centre("PunchButton"));
  Release();
  Press(Centre("RunButton"));
  Release();
  EXPECT_EQ(events.actions, (std::vector<Action>{{"Punch", BUTTONSTATE::PRESS, false},
                                                 {"Punch", BUTTONSTATE::RELEASE, false},
                                                 {"Run", BUTTONSTATE::PRESS, false}}))
      << "the run button has no release action";

  // Defend is checked through the static held flag as well, which has to follow the button down
  // and up.
  Press(Centre("DefendButton"));
  EXPECT_TRUE(InputManager::defendKeyDown);
  Release();
  EXPECT_FALSE(InputManager::defendKeyDown);
}

TEST_F(TouchControlsTest, AHeldButtonLooksPressedUntilLetGoOrHidden) {
  const auto tint = [&] {
    return panel->transform().Find("PunchButton")->gameObject().GetComponent<platform::Image>()->stateTint;
  };
  const auto pressed =
      panel->transform().Find("PunchButton")->gameObject().GetComponent<game::UIButton>()->pressedColor;
  ASSERT_NE(pressed, platform::Color::White());
  Press(Centre("PunchButton"));
  EXPECT_EQ(tint(), pressed);
  Release();
  EXPECT_EQ(tint(), platform::Color::White());

  Press(Centre("PunchButton"));
  // The pointer is never released here: hiding the panel must itself clear the pressed look, or
  // the button would come back still tinted.
  panel->SetActive(false);  // the fight ends under the thumb
  panel->SetActive(true);
  EXPECT_EQ(tint(), platform::Color::White());
}

TEST_F(TouchControlsTest, ButtonPassesItsCallbackAndIsSilentWhileLocked) {
  auto* kick = panel->transform().Find("KickButton")->gameObject().GetComponent<game::UIButton>();
  int answers = 0;
  kick->buttonCallback = [&](const game::CallbackResponse* response) {
    ++answers;
    EXPECT_EQ(response, nullptr);
  };
  auto answerer =
      InputManager::onInputEvent.Subscribe([](const std::string&, BUTTONSTATE, const game::ResponseCallback& cb) {
        if (cb) cb(nullptr);
      });
  Press(Centre("KickButton"));
  Release();
  // Two answers from one tap, because the press and the release each carry the callback.
  EXPECT_EQ(answers, 2);
  ASSERT_EQ(events.actions.size(), 2u);
  EXPECT_TRUE(events.actions[0].hasCallback);

  events.Clear();
  // While locked, neither button may send an action, set the defend flag or run the callback, so
  // the count stays at 2.
  input->Lock();
  Press(Centre("KickButton"));
  Release();
  Press(Centre("DefendButton"));
  EXPECT_TRUE(events.actions.empty());
  EXPECT_FALSE(InputManager::defendKeyDown);
  EXPECT_EQ(answers, 2);
}

// The stick's radius is 75 pixels, so 30 to the right gives 30 / 75 = 0.4. Screen y grows
// downwards and is flipped: -45 becomes +0.6.
TEST_F(TouchControlsTest, StickReportsTheOffsetScaledToOneWithYUpAndClampsAtItsRadius) {
  const Vector2 centre = Centre("Joystick");
  Frames(30);  // away from the scene's first moments, so the first touch is a single tap
  Press(centre + Vector2(30.0f, 0.0f));
  ASSERT_FALSE(events.directions.empty());
  EXPECT_NEAR(events.directions.back().dir.x, 0.4f, 1e-5f);
  EXPECT_NEAR(events.directions.back().dir.y, 0.0f, 1e-5f);
  EXPECT_FALSE(events.directions.back().doubleTap);

  Drag(centre + Vector2(0.0f, -45.0f));  // up the screen
  EXPECT_NEAR(events.directions.back().dir.y, 0.6f, 1e-5f);

  // This offset is 500 pixels long, far beyond the rim. Clamping keeps its direction, (300, 400) /
  // 500 = (0.6, 0.8), and the flip makes y -0.8.
  Drag(centre + Vector2(300.0f, 400.0f));
  const Vector2 far = events.directions.back().dir;
  EXPECT_NEAR(glm::length(far), 1.0f, 1e-5f);
  EXPECT_NEAR(far.x, 0.6f, 1e-5f);
  EXPECT_NEAR(far.y, -0.8f, 1e-5f);
  const auto* knob = panel->transform().Find("Joystick/Knob")->gameObject().GetComponent<platform::RectTransform>();
  EXPECT_NEAR(glm::length(knob->rect().center() - centre), 75.0f, 1e-3f) << "the knob stays on the rim";
}

TEST_F(TouchControlsTest, ReleasedStickSendsZerosWhileTheKnobGlidesHomeThenFallsQuiet) {
  const Vector2 centre = Centre("Joystick");
  Frames(30);
  Press(centre + Vector2(60.0f, 0.0f));
  Release();
  // Release runs a frame of its own, so the log is cleared after it to make the next 10 frames
  // match 10 events.
  events.Clear();
  Frames(10);
  ASSERT_EQ(events.directions.size(), 10u);
  for (const auto& d : events.directions) {
    EXPECT_EQ(d.dir, Vector2(0.0f));
    EXPECT_FALSE(d.doubleTap);
  }
  // From 60 pixels out, the knob must be within 18 pixels of home after these frames. It need not
  // have arrived, which is why zeros are still being sent.
  EXPECT_LT(glm::length(joystick->offset()), 60.0f * 0.3f);
  Advance(30.0f);
  events.Clear();
  Frames(5);
  EXPECT_TRUE(events.directions.empty()) << "once home the stick stops talking";
  EXPECT_FALSE(joystick->returnToStartPos);
}

TEST_F(TouchControlsTest, HeldStillTheStickRepeatsItsDirectionOnceAFrameUntilLetGo) {
  const Vector2 centre = Centre("Joystick");
  Frames(30);
  DoubleTap(centre + Vector2(45.0f, 0.0f));  // then the thumb stays put
  // Drops what the two taps sent, so the count below covers just the frames in which the thumb
  // rests.
  events.Clear();
  Frames(5);
  // The pointer does not move in these frames, so the events come from the stick repeating itself
  // and not from drag handling. The offset of 45 gives 45 / 75 = 0.6.
  ASSERT_EQ(events.directions.size(), 5u) << "one direction a frame, as a held key sends";
  for (const auto& d : events.directions) {
    EXPECT_NEAR(d.dir.x, 0.6f, 1e-5f);
    EXPECT_TRUE(d.doubleTap) << "the double tap marks the hold too";
  }

  events.Clear();
  Drag(centre + Vector2(0.0f, 60.0f));
  // Both the drag and the per-frame repeat could report in this frame; sending from both would
  // give 2 events and fail.
  ASSERT_EQ(events.directions.size(), 1u) << "a drag frame sends once, the new direction";
  EXPECT_NEAR(events.directions.back().dir.y, -0.8f, 1e-5f);

  // The thumb stays down through the lock, so the stick must keep its offset while silent and
  // resume with the same -0.8 without a new touch.
  input->Lock();  // a special move takes over the fighter
  events.Clear();
  Frames(3);
  EXPECT_TRUE(events.directions.empty());
  input->Unlock();
  Frames(1);
  ASSERT_EQ(events.directions.size(), 1u) << "still held after the move: steering again";
  EXPECT_NEAR(events.directions.back().dir.y, -0.8f, 1e-5f);

  Release();
  events.Clear();
  Frames(3);
  // The loop also passes if nothing was sent; it rules out a leftover non-zero direction, not
  // silence.
  for (const auto& d : events.directions) EXPECT_EQ(d.dir, Vector2(0.0f)) << "let go, only zeros while gliding home";
}

TEST_F(TouchControlsTest, TwoTouchesWithinTheWindowMarkTheWholeDragAsADoubleTap) {
  const Vector2 centre = Centre("Joystick");
  Frames(30);
  DoubleTap(centre + Vector2(40.0f, 0.0f));
  EXPECT_TRUE(events.directions.back().doubleTap);
  Drag(centre + Vector2(70.0f, 0.0f));
  EXPECT_TRUE(events.directions.back().doubleTap);
  // Letting go ends the double tap, so the zeros sent on the way home no longer carry the mark.
  Release();
  Frames(1);
  EXPECT_FALSE(events.directions.back().doubleTap);

  // DoubleTap leaves 0.1 s between its touches and counts as double, while this 0.5 s gap must
  // not, so the window has to lie between the two.
  Advance(0.5f);
  Press(centre + Vector2(40.0f, 0.0f));
  EXPECT_FALSE(events.directions.back().doubleTap) << "0.5 s after the last touch";
}

TEST_F(TouchControlsTest, StickAndPunchHeldByTwoFingersAtOnce) {
  const Vector2 stick = Centre("Joystick");
  Frames(30);
  // Fingers are told apart by pointer id: 1 holds the stick throughout and 2 works the punch
  // button.
  Input::SetPointer(1, stick, true);
  Frames(1);
  Input::MovePointer(1, stick + Vector2(60.0f, 0.0f));
  Input::SetPointer(2, Centre("PunchButton"), true);
  Frames(1);
  ASSERT_FALSE(events.directions.empty());
  EXPECT_NEAR(events.directions.back().dir.x, 0.8f, 1e-5f) << "the stick steers while Punch goes down";
  EXPECT_EQ(events.actions, (std::vector<Action>{{"Punch", BUTTONSTATE::PRESS, false}}));

  // One finger lifts and the other moves within the same frame, so a release handled without
  // regard to its id would drop the stick here.
  Input::SetPointer(2, Centre("PunchButton"), false);
  Input::MovePointer(1, stick + Vector2(75.0f, 0.0f));
  Frames(1);
  EXPECT_EQ(events.actions.back(), (Action{"Punch", BUTTONSTATE::RELEASE, false}));
  EXPECT_NEAR(events.directions.back().dir.x, 1.0f, 1e-5f) << "lifting the punch finger leaves the stick held";
  EXPECT_FALSE(joystick->returnToStartPos);

  // The release has to reach the stick that was pressed by this pointer, not whatever lies under
  // the lifting point.
  Input::SetPointer(1, Vector2(640.0f, 100.0f), false);  // slid off the stick, lifted elsewhere
  Frames(1);
  EXPECT_TRUE(joystick->returnToStartPos) << "the stick is let go, not left stuck";
}

TEST_F(TouchControlsTest, LockedStickIsSilent) {
  // Locked before the first touch, so even the zeros of the glide home must not be sent.
  input->Lock();
  const Vector2 centre = Centre("Joystick");
  Press(centre + Vector2(40.0f, 0.0f));
  Drag(centre + Vector2(50.0f, 0.0f));
  Release();
  Frames(5);
  EXPECT_TRUE(events.directions.empty());
}

class TapAndHoldTest : public combat_testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    GameObject& managerObject = scene().CreateGameObject("InputManager");
    input = &managerObject.AddComponent<InputManager>();
    GameObject& button = scene().CreateGameObject("GrabButton");
    touch = &button.AddComponent<game::UITouch>();
    // The tap sends a different name on release than on press, while the hold uses one name for
    // both, so the expected lists show which pair sent what.
    touch->tapActionDown = "Punch";
    touch->tapActionUp = "PunchUp";
    touch->holdActionDown = "Defend";
    touch->holdActionUp = "Defend";
    touch->holdTime = 0.5f;
    events.Listen();
    Frames(1);
  }
  InputManager* input = nullptr;
  game::UITouch* touch = nullptr;
  combat_testing::InputLog events;
  platform::PointerEventData pointer;
};

TEST_F(TapAndHoldTest, ShortTapSendsOnlyTheTapActions) {
  touch->OnPointerDown(pointer);
  // 0.3 s stays under the holdTime of 0.5 s, so the hold action must not start, and the timer is
  // back at 0 after the release.
  Advance(0.3f);
  touch->OnPointerUp(pointer);
  EXPECT_EQ(events.actions,
            (std::vector<Action>{{"Punch", BUTTONSTATE::PRESS, false}, {"PunchUp", BUTTONSTATE::RELEASE, false}}));
  EXPECT_FALSE(touch->isPointerDown);
  EXPECT_EQ(touch->currentHoldTime, 0.0f);
}

TEST_F(TapAndHoldTest, HoldingPastHoldTimeStartsTheHoldActionOnceAndReleaseEndsBoth) {
  touch->OnPointerDown(pointer);
  // 1.5 s is three times holdTime, yet Defend may be pressed just once. On release the hold ends
  // first and the tap's own release follows.
  Advance(1.5f);
  EXPECT_TRUE(touch->isHolding);
  EXPECT_TRUE(InputManager::defendKeyDown);
  touch->OnPointerUp(pointer);
  EXPECT_EQ(events.actions, (std::vector<Action>{{"Punch", BUTTONSTATE::PRESS, false},
                                                 {"Defend", BUTTONSTATE::PRESS, false},
                                                 {"Defend", BUTTONSTATE::RELEASE, false},
                                                 {"PunchUp", BUTTONSTATE::RELEASE, false}}));
  EXPECT_FALSE(InputManager::defendKeyDown);
  EXPECT_FALSE(touch->isHolding);
}

}  // namespace
