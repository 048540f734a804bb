#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/input/InputNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace {

using platform::Button;
using platform::KeyCode;

class UINavigationTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas_ = &MakeCanvas();
  }
  // A column of menu buttons, each counting its clicks into `clicks`.
  Button& AddButton(const std::string& name, platform::Vector2 topLeft, platform::GameObject* parent = nullptr) {
    auto& button = MakeElement(name, parent ? *parent : *canvas_, topLeft, {300, 60}).AddComponent<Button>();
    subscriptions_.push_back(button.AddListener([this, name] { clicks.push_back(name); }));
    return button;
  }
  platform::EventSystem& events() { return *scene().FindSystem<platform::EventSystem>(); }
  // A screen shown or hidden the way the window framework does it, then a frame.
  void Open(platform::GameObject& screen) {
    screen.SetActive(true);
    events().ScreenOpened(screen);
    Frames(1);
  }
  void Close(platform::GameObject& screen) {
    screen.SetActive(false);
    events().ScreenClosed(screen);
    Frames(1);
  }
  std::string Focused() {
    auto* s = events().selected();
    return s ? s->gameObject().name() : "";
  }

  std::vector<std::string> clicks;
  platform::GameObject* canvas_ = nullptr;

 private:
  std::vector<platform::Subscription> subscriptions_;
};

TEST_F(UINavigationTest, ArrowsMoveTheFocusAndSubmitKeysPressTheFocusedButton) {
  AddButton("Start", {490, 200});
  AddButton("Shop", {490, 300});
  AddButton("Options", {490, 400});

  Press(KeyCode::DownArrow);  // nothing focused yet: the first key only focuses
  EXPECT_EQ(Focused(), "Start");
  EXPECT_TRUE(clicks.empty());
  Press(KeyCode::DownArrow);
  Press(KeyCode::DownArrow);
  EXPECT_EQ(Focused(), "Options");
  Press(KeyCode::DownArrow);  // no wrap past the last one
  EXPECT_EQ(Focused(), "Options");
  Press(KeyCode::UpArrow);
  Press(KeyCode::Return);
  Press(KeyCode::JoystickButton0);
  Press(KeyCode::Space);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Shop", "Shop", "Shop"}));
  EXPECT_TRUE(events().focusVisible());
}

TEST_F(UINavigationTest, StickAndTabNavigateAndSideBySideButtonsAreReachedSideways) {
  AddButton("Left", {200, 300});
  AddButton("Right", {700, 300});
  AddButton("Below", {200, 450});
  Press(KeyCode::Tab);
  EXPECT_EQ(Focused(), "Left");
  Press(KeyCode::RightArrow);
  EXPECT_EQ(Focused(), "Right");
  platform::Input::SetAxis(platform::axes::kHorizontal, -1.0f);  // stick left, held for a few frames: one step
  Frames(3);
  platform::Input::SetAxis(platform::axes::kHorizontal, 0.0f);
  EXPECT_EQ(Focused(), "Left");
  platform::Input::SetAxis(platform::axes::kVertical, -1.0f);  // stick down
  Frames(2);
  platform::Input::SetAxis(platform::axes::kVertical, 0.0f);
  Frames(1);
  EXPECT_EQ(Focused(), "Below");
  Press(KeyCode::Tab);  // wraps in draw order
  EXPECT_EQ(Focused(), "Left");
}

TEST_F(UINavigationTest, AnOpenPopupKeepsTheFocusToItself) {
  AddButton("MenuTop", {490, 100});
  AddButton("MenuBottom", {490, 600});
  Press(KeyCode::DownArrow);
  EXPECT_EQ(Focused(), "MenuTop");

  // A full-screen popup background covers the menu; only its own buttons can be reached.
  auto& popup = MakeElement("Popup", *canvas_, {0, 0}, {1280, 720});
  AddButton("Ok", {340, 330}, &popup);
  AddButton("Cancel", {700, 330}, &popup);
  Press(KeyCode::DownArrow);  // the menu focus is covered: focus moves into the popup
  EXPECT_EQ(Focused(), "Ok");
  Press(KeyCode::DownArrow);  // the menu's bottom button is covered, so nothing below
  EXPECT_EQ(Focused(), "Ok");
  Press(KeyCode::RightArrow);
  Press(KeyCode::Return);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Cancel"}));

  popup.SetActive(false);  // hidden without a word: the focused control is gone
  Frames(1);
  EXPECT_EQ(Focused(), "MenuTop");
}

// The focus rule on nested popups: a screen opens with its first control (or the one it names)
// focused once a fade uncovers it, and closing it gives the focus back to the control focused
// when it opened, in stack order, even when a popup under another closes first.
TEST_F(UINavigationTest, ScreensOpenFocusedAndClosingGivesTheFocusBackInStackOrder) {
  auto& menu = MakeElement("Menu", *canvas_, {0, 0}, {1280, 720}, false);
  AddButton("Play", {490, 100}, &menu);
  AddButton("Shop", {490, 250}, &menu);
  events().ScreenOpened(menu);
  Frames(1);
  EXPECT_EQ(Focused(), "Play");
  EXPECT_TRUE(events().focusVisible());
  Press(KeyCode::DownArrow);
  ASSERT_EQ(Focused(), "Shop");

  auto makePopup = [&](const std::string& name, std::vector<std::string> buttons) -> platform::GameObject& {
    auto& popup = MakeElement(name, *canvas_, {0, 0}, {1280, 720});
    float x = 200;
    for (const auto& b : buttons) AddButton(b, {x, 330}, &popup), x += 350;
    return popup;
  };
  // A fader covering everything for a while: the new popup's focus waits for it, and the
  // covered menu button shows no focus frame meanwhile.
  auto& a = makePopup("A", {"AOk", "ACancel"});
  auto& fader = MakeElement("Fader", *canvas_, {0, 0}, {1280, 720});
  events().ScreenOpened(a);
  Frames(30);
  EXPECT_EQ(Focused(), "Shop");
  EXPECT_FALSE(events().focusVisible()) << "no focus frame through a modal cover";
  fader.SetActive(false);
  Frames(1);
  EXPECT_EQ(Focused(), "AOk");
  Press(KeyCode::RightArrow);
  ASSERT_EQ(Focused(), "ACancel");

  auto& b = makePopup("B", {"BFirst", "BSafe"});
  events().ScreenOpened(b, b.transform().Find("BSafe")->gameObject().GetComponent<Button>());
  Frames(1);
  EXPECT_EQ(Focused(), "BSafe") << "a popup may name the control it opens on";
  Close(b);
  EXPECT_EQ(Focused(), "ACancel");
  Close(a);
  EXPECT_EQ(Focused(), "Shop");
  Press(KeyCode::Return);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Shop"}));

  // A opens B and is hidden first (an answer that starts something else): B's return point
  // was inside A, so B hands the focus to where A would have.
  Open(a);
  ASSERT_EQ(Focused(), "AOk");
  b.SetActive(true);
  events().ScreenOpened(b);
  Close(a);
  EXPECT_EQ(Focused(), "BFirst");
  // The focused control goes away while its popup stays (a countdown's Skip turning into Close).
  b.transform().Find("BFirst")->gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(Focused(), "BSafe");
  Close(b);
  EXPECT_EQ(Focused(), "Shop");

  Click({640, 130});  // the pointer was used last: the focus moves without a frame
  Open(a);
  EXPECT_EQ(Focused(), "AOk");
  EXPECT_FALSE(events().focusVisible());
}

TEST_F(UINavigationTest, BackPressesTheTopmostReachableBackButton) {
  auto& close = AddButton("WindowClose", {900, 50});
  close.backKey = true;
  Press(KeyCode::Escape);
  EXPECT_EQ(clicks, (std::vector<std::string>{"WindowClose"}));

  auto& popup = MakeElement("Popup", *canvas_, {0, 0}, {1280, 720});
  AddButton("PopupCancel", {490, 400}, &popup).backKey = true;
  Press(KeyCode::JoystickButton1);
  EXPECT_EQ(clicks, (std::vector<std::string>{"WindowClose", "PopupCancel"}));
}

TEST_F(UINavigationTest, TouchOnlyAndDisabledControlsAreSkipped) {
  AddButton("Pause", {490, 100}).navigable = false;  // in-fight touch button
  AddButton("Off", {490, 200}).interactable = false;
  AddButton("On", {490, 300});
  Press(KeyCode::DownArrow);
  EXPECT_EQ(Focused(), "On");
  Press(KeyCode::UpArrow);
  EXPECT_EQ(Focused(), "On");
}

TEST_F(UINavigationTest, WithNothingNavigableKeysDoNothing) {
  AddButton("Pause", {490, 100}).navigable = false;
  Press(KeyCode::Return);
  Press(KeyCode::Space);
  Press(KeyCode::DownArrow);
  EXPECT_EQ(Focused(), "");
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UINavigationTest, TogglesFlipOnSubmitAndSlidersTakeSidewaysKeys) {
  auto& toggle = MakeElement("Sound", *canvas_, {490, 100}, {300, 60}).AddComponent<platform::Toggle>();
  toggle.isOn = true;
  auto& slider = MakeElement("Volume", *canvas_, {490, 300}, {300, 60}).AddComponent<platform::Slider>();
  slider.SetRange(0, 10);
  slider.wholeNumbers = true;
  slider.SetValue(5);
  Press(KeyCode::DownArrow);
  Press(KeyCode::Return);
  EXPECT_FALSE(toggle.isOn);
  Press(KeyCode::DownArrow);
  EXPECT_EQ(Focused(), "Volume");
  Press(KeyCode::RightArrow);
  Press(KeyCode::RightArrow);
  EXPECT_FLOAT_EQ(slider.value(), 7);
}

}  // namespace
