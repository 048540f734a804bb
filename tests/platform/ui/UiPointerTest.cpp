/*
 * Feeds pointer input to the UI and checks which objects get down, drag, up and click, in which
 * order and at which position. Probes log what they receive, and the fixture places them on one
 * canvas whose elements are positioned from their top-left corner. Each routing test sets the
 * input state, runs a frame and then compares the probe's whole log, so a missing or extra event
 * fails it too. The single-pointer tests use helpers that run the frame themselves, while the
 * multi-touch tests run frames by hand to let several fingers change within one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerHandlers.h"

namespace {

using platform::Vector2;

// Records every pointer event it receives, as a touch control would.
class PointerProbe : public platform::Component,
                     public platform::IPointerDownHandler,
                     public platform::IPointerUpHandler,
                     public platform::IDragHandler,
                     public platform::IPointerClickHandler {
 public:
  // Names in order of arrival. Tests compare the whole list, so an event that should not come is
  // caught as well.
  std::vector<std::string> events;
  // Taken from the latest event of any kind, the release included. On the fixture's 1280x720
  // screen its pixels match the units elements are placed in.
  Vector2 lastPosition{0.0f};
  void OnPointerDown(const platform::PointerEventData& e) override { Record("down", e); }
  void OnPointerUp(const platform::PointerEventData& e) override { Record("up", e); }
  void OnDrag(const platform::PointerEventData& e) override { Record("drag", e); }
  void OnPointerClick(const platform::PointerEventData& e) override { Record("click", e); }

 private:
  void Record(const char* what, const platform::PointerEventData& e) {
    events.push_back(what);
    lastPosition = e.position;
  }
};

class UIPointerTest : public testing_support::UiTest {
 protected:
  // Made on first use and then reused, so a test's elements share one canvas, and a test may
  // change the screen size before the canvas exists.
  platform::GameObject& canvas() { return canvas_ ? *canvas_ : *(canvas_ = &MakeCanvas()); }
  // `topLeft` counts from the parent's top-left corner. The order of calls matters: a later
  // sibling lies above an earlier one where they overlap.
  PointerProbe& Probe(const std::string& name, Vector2 topLeft, Vector2 size, platform::GameObject* parent = nullptr) {
    return MakeElement(name, parent ? *parent : canvas(), topLeft, size).AddComponent<PointerProbe>();
  }
  using Events = std::vector<std::string>;

 private:
  platform::GameObject* canvas_ = nullptr;
};

TEST_F(UIPointerTest, PressGoesToTheTopmostTargetOnly) {
  auto& below = Probe("Below", {100, 100}, {200, 200});
  auto& above = Probe("Above", {150, 150}, {100, 100});
  // Both contain this point: Below spans 100 to 300 on each axis and Above 150 to 250.
  Click({200, 200});
  EXPECT_EQ(above.events, (Events{"down", "up", "click"}));
  EXPECT_TRUE(below.events.empty());

  Click({110, 110});  // outside the upper one
  EXPECT_EQ(below.events, (Events{"down", "up", "click"}));
}

TEST_F(UIPointerTest, InactiveObjectsNonBlockingGroupsAndNonTargetsLetThePointerThrough) {
  // Below is made first, so everything added after it covers it. Each cover lets the pointer
  // through for a different reason, and one that stopped it would leave Below's log empty.
  auto& below = Probe("Below", {100, 100}, {200, 200});
  auto& hiddenTop = Probe("HiddenTop", {100, 100}, {200, 200});
  hiddenTop.gameObject().SetActive(false);
  auto& passGroup = MakeElement("PassThrough", canvas(), {100, 100}, {200, 200});
  auto& group = passGroup.AddComponent<platform::CanvasGroup>();
  group.blocksRaycasts = false;
  // Placed relative to PassThrough, so it spans 200 to 400 on the canvas. The clicks at (150, 150)
  // meet PassThrough's own image instead.
  Probe("InPassGroup", {100, 100}, {200, 200}, &passGroup);
  auto& label = MakeElement("Label", canvas(), {100, 100}, {200, 200});
  label.GetComponent<platform::Image>()->raycastTarget = false;

  Click({150, 150});
  EXPECT_EQ(below.events, (Events{"down", "up", "click"}));

  // A blocking group (even fully transparent) takes the pointer again.
  group.blocksRaycasts = true;
  group.alpha = 0.0f;
  // Drops the first click's events, so the check below speaks for the second click alone.
  below.events.clear();
  // PassThrough has no handler, yet it stops the click: an unhandled event goes up to ancestors,
  // not down to the sibling underneath.
  Click({150, 150});
  EXPECT_TRUE(below.events.empty());
}

TEST_F(UIPointerTest, DragAndReleaseGoToThePressedObjectClickOnlyWhenReleasedOverIt) {
  auto& stick = Probe("Stick", {0, 400}, {300, 300});
  PointerDown({150, 550});
  DragTo({200, 560});
  DragTo({600, 100});  // far outside: a joystick keeps tracking
  // Stick spans 0 to 300 across and 400 to 700 down. The release is outside it, so Stick gets the
  // up with that position but no click.
  PointerUp({600, 100});
  EXPECT_EQ(stick.events, (Events{"down", "drag", "drag", "up"}));
  EXPECT_EQ(stick.lastPosition, Vector2(600, 100));
}

TEST_F(UIPointerTest, EventsBubbleToTheNearestHandlingAncestor) {
  auto& parent = Probe("Handler", {100, 100}, {300, 300});
  auto& icon = MakeElement("Icon", parent.gameObject(), {20, 20}, {50, 50});
  (void)icon;
  // Icon spans 120 to 170 on the canvas, so it is what the pointer hits. It has an image but no
  // handler, and its parent gets the events.
  Click({130, 130});
  EXPECT_EQ(parent.events, (Events{"down", "up", "click"}));
}

TEST_F(UIPointerTest, PressAndReleaseInsideOneFrameStillClicks) {
  auto& button = MakeElement("Button", canvas(), {0, 0}, {100, 100}).AddComponent<platform::Button>();
  int clicks = 0;
  auto sub = button.AddListener([&] { ++clicks; });
  // The pointer is already up when the frame runs. The click therefore depends on the press being
  // remembered, as the held state alone would show nothing.
  platform::Input::SetPointer({50, 50}, true);
  platform::Input::SetPointer({50, 50}, false);
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIPointerTest, CircleImagesHitOnlyInsideTheCircle) {
  auto& round = MakeElement("Round", canvas(), {0, 0}, {100, 100});
  round.GetComponent<platform::Image>()->shape = platform::Image::Shape::Circle;
  auto* events = scene().FindSystem<platform::EventSystem>();
  ASSERT_NE(events, nullptr);
  // Raycast is asked directly, so no input or frame is needed here.
  EXPECT_EQ(events->Raycast({50, 50}), &round);
  // The circle has radius 50 around (50, 50), and (5, 5) is about 64 away from that centre.
  EXPECT_EQ(events->Raycast({5, 5}), nullptr);  // the square's corner
}

TEST_F(UIPointerTest, PointerPixelsFollowTheScreenSize) {
  platform::Canvas::SetScreenSize({2560, 1440});
  auto& probe = Probe("Target", {100, 100}, {100, 100});  // 200..400 on a doubled screen
  // Would hit if pixels were taken as canvas units. At a scale of 2 it is (75, 75) on the canvas,
  // outside the target, while (300, 300) below becomes (150, 150).
  Click({150, 150});
  EXPECT_TRUE(probe.events.empty());
  Click({300, 300});
  EXPECT_EQ(probe.events, (Events{"down", "up", "click"}));
}

TEST_F(UIPointerTest, DisabledButtonsAndNonInteractableGroupsDoNotFire) {
  auto& group = MakeElement("Group", canvas(), {0, 0}, {400, 400}, false);
  auto& cg = group.AddComponent<platform::CanvasGroup>();
  auto& button = MakeElement("Button", group, {0, 0}, {100, 100}).AddComponent<platform::Button>();
  int clicks = 0;
  auto sub = button.AddListener([&] { ++clicks; });
  // The two switches are tested one at a time: first only the group is off, then only the button.
  // The last click, with both on, proves that the point and the listener work, so the zero before
  // it means something.
  cg.interactable = false;
  Click({50, 50});
  button.interactable = false;
  cg.interactable = true;
  Click({50, 50});
  EXPECT_EQ(clicks, 0);
  button.interactable = true;
  Click({50, 50});
  EXPECT_EQ(clicks, 1);
}

// Fingers on a touch screen: each is its own pointer (ids above the mouse's).
class UIMultiTouchTest : public UIPointerTest {
 protected:
  // Only changes the input state. Unlike PointerDown it runs no frame, so a test can move several
  // fingers before the UI sees them.
  static void Finger(int id, Vector2 at, bool down) { platform::Input::SetPointer(id, at, down); }
  static void Slide(int id, Vector2 to) { platform::Input::MovePointer(id, to); }
};

TEST_F(UIMultiTouchTest, TwoFingersAreEachRoutedToWhatTheyPressed) {
  auto& stick = Probe("Stick", {0, 400}, {300, 300});
  auto& punch = Probe("Punch", {1000, 500}, {150, 150});
  Finger(1, {150, 550}, true);
  Finger(2, {1075, 575}, true);
  Frames(1);
  Slide(1, {200, 560});
  Frames(1);
  EXPECT_EQ(stick.events, (Events{"down", "drag"}));
  EXPECT_EQ(stick.lastPosition, Vector2(200, 560));
  EXPECT_EQ(punch.events, (Events{"down"})) << "the other finger's move is not the button's";

  // Both changes fall into the same frame, and each must still reach only the control its own
  // finger pressed.
  Finger(2, {1075, 575}, false);
  Slide(1, {220, 560});
  Frames(1);
  EXPECT_EQ(punch.events, (Events{"down", "up", "click"}));
  EXPECT_EQ(stick.events, (Events{"down", "drag", "drag"})) << "the stick stays held while the button is let go";
}

TEST_F(UIMultiTouchTest, AFingerThatLeavesWhatItPressedReleasesItThereWithoutAClick) {
  auto& stick = Probe("Stick", {0, 400}, {300, 300});
  auto& elsewhere = Probe("Elsewhere", {600, 0}, {300, 300});
  Finger(1, {150, 550}, true);
  Frames(1);
  // This point is inside Elsewhere, which spans 600 to 900 across and 0 to 300 down. Stick still
  // gets the drag and the release.
  Slide(1, {700, 100});
  Frames(1);
  Finger(1, {700, 100}, false);
  Frames(1);
  EXPECT_EQ(stick.events, (Events{"down", "drag", "up"}));
  EXPECT_EQ(stick.lastPosition, Vector2(700, 100));
  EXPECT_TRUE(elsewhere.events.empty()) << "a release is not a press of what it lands on";
}

TEST_F(UIMultiTouchTest, ASecondFingerOnAHeldControlDoesNotTakeItOver) {
  auto& stick = Probe("Stick", {0, 400}, {300, 300});
  Finger(1, {100, 500}, true);
  Frames(1);
  // Also inside Stick, while finger 1 holds it. The press, move and release of finger 2 must all
  // leave no trace in the log.
  Finger(2, {250, 650}, true);
  Frames(1);
  Slide(2, {260, 660});
  Frames(1);
  Finger(2, {260, 660}, false);
  Frames(1);
  EXPECT_EQ(stick.events, (Events{"down"})) << "the second finger is ignored";

  // Finger 1 carries on as if the other had never come. It lifts inside Stick, so a click follows.
  Slide(1, {120, 500});
  Frames(1);
  Finger(1, {120, 500}, false);
  Frames(1);
  EXPECT_EQ(stick.events, (Events{"down", "drag", "up", "click"}));

  Finger(2, {100, 500}, true);  // once let go, any finger may take it
  Frames(1);
  EXPECT_EQ(stick.events.back(), "down");
}

TEST_F(UIMultiTouchTest, ASecondFingerStillOnTheControlTakesItOverWhenTheFirstLifts) {
  auto& stick = Probe("Stick", {0, 400}, {300, 300});
  auto& punch = Probe("Punch", {1000, 500}, {150, 150});
  Finger(1, {100, 500}, true);
  Frames(1);
  Finger(2, {250, 650}, true);  // the re-grip lands before the first finger lifts
  Finger(3, {1075, 575}, true);
  Frames(1);
  // One frame ends the first press and starts the next: finger 2 has not moved, but Stick gets a
  // new down at its resting place.
  Finger(1, {100, 500}, false);
  Frames(1);
  EXPECT_EQ(stick.events, (Events{"down", "up", "click", "down"}));
  EXPECT_EQ(stick.lastPosition, Vector2(250, 650)) << "pressed again where the second finger rests";
  Slide(2, {200, 600});
  Frames(1);
  EXPECT_EQ(stick.events.back(), "drag");
  EXPECT_EQ(stick.lastPosition, Vector2(200, 600));

  Finger(3, {1075, 575}, false);
  Frames(1);
  EXPECT_EQ(punch.events, (Events{"down", "up", "click"})) << "a finger on something else is not handed the stick";
  EXPECT_EQ(stick.events.back(), "drag");
}

TEST_F(UIMultiTouchTest, LettingGoOfEverythingReleasesHeldFingers) {
  auto& stick = Probe("Stick", {0, 400}, {300, 300});
  auto& punch = Probe("Punch", {1000, 500}, {150, 150});
  Finger(1, {150, 550}, true);
  Finger(2, {1075, 575}, true);
  Frames(1);
  // Both fingers are lifted where they were, still over their controls, which is why each control
  // also gets a click.
  platform::Input::ReleaseAll();  // the tab was hidden
  Frames(1);
  EXPECT_EQ(stick.events, (Events{"down", "up", "click"}));
  EXPECT_EQ(punch.events, (Events{"down", "up", "click"}));
  EXPECT_TRUE(platform::Input::pointers().empty()) << "lifted fingers are forgotten";
}

TEST_F(UIMultiTouchTest, TheSinglePointerReadsFollowTheFirstFingerDown) {
  // Input is read directly here, with no UI involved. Finger 1 is the primary one even though both
  // go down before the same frame.
  Finger(1, {100, 100}, true);
  Finger(2, {900, 300}, true);
  EXPECT_EQ(platform::Input::pointerPosition(), Vector2(100, 100));
  EXPECT_TRUE(platform::Input::GetPointerDown());
  Frames(1);
  Finger(2, {900, 300}, false);
  EXPECT_FALSE(platform::Input::GetPointerUp()) << "the second finger is not the primary one";
  Finger(1, {110, 100}, false);
  EXPECT_TRUE(platform::Input::GetPointerUp());
  Frames(1);
  Finger(3, {500, 500}, true);  // nothing held: the next finger down is the primary one
  EXPECT_EQ(platform::Input::pointerPosition(), Vector2(500, 500));
  EXPECT_TRUE(platform::Input::GetPointer());
}

}  // namespace
