#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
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
  platform::Input::SetAxis("Joypad Left-Right", -1.0f);  // stick left, held for a few frames: one step
  Frames(3);
  platform::Input::SetAxis("Joypad Left-Right", 0.0f);
  EXPECT_EQ(Focused(), "Left");
  platform::Input::SetAxis("Joypad Up-Down", -1.0f);  // stick down
  Frames(2);
  platform::Input::SetAxis("Joypad Up-Down", 0.0f);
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

  popup.SetActive(false);
  Press(KeyCode::DownArrow);
  EXPECT_EQ(Focused(), "MenuTop");
}

// Screens tell the EventSystem when they open or close: the focus lands on the new screen's
// first control at once (Return works without an arrow first) and a closed popup hands it back.
TEST_F(UINavigationTest, OpeningAndClosingScreensPlaceTheFocusWithoutAKeyPress) {
  AddButton("Play", {490, 100});
  AddButton("Shop", {490, 250});
  events().RequestFocusOnScreenChange();
  Frames(1);
  EXPECT_EQ(Focused(), "Play");
  EXPECT_TRUE(events().focusVisible());
  Press(KeyCode::DownArrow);
  ASSERT_EQ(Focused(), "Shop");

  auto& popup = MakeElement("Popup", *canvas_, {0, 0}, {1280, 720});
  popup.SetActive(false);
  AddButton("Ok", {340, 330}, &popup);
  AddButton("Cancel", {700, 330}, &popup);
  // A fader covering everything for a while: the request waits for something to reach.
  auto& fader = MakeElement("Fader", *canvas_, {0, 0}, {1280, 720});
  popup.SetActive(true);
  events().RequestFocusOnScreenChange();
  Frames(30);
  EXPECT_EQ(Focused(), "Shop") << "nothing reachable under the fader: the focus stays";
  fader.SetActive(false);
  Frames(1);
  EXPECT_EQ(Focused(), "Ok");
  Press(KeyCode::Return);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));

  popup.SetActive(false);
  events().RequestFocusOnScreenChange();
  Frames(1);
  EXPECT_EQ(Focused(), "Shop") << "back to the control focused before the popup";

  Click({640, 130});  // the pointer was used last: the focus moves without a frame
  popup.SetActive(true);
  events().RequestFocusOnScreenChange();
  Frames(1);
  EXPECT_EQ(Focused(), "Ok");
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
