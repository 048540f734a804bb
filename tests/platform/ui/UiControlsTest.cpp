/*
 * Checks buttons, toggles, sliders and the UI animator as they are built from JSON content. Build
 * writes the JSON to a content file, loads it as a prefab and instantiates it, so the tests cover
 * parsing, binding lookup and runtime behaviour together. Listener components answer the named
 * operations and append to one shared list of calls, which the tests compare in order. Problems in
 * the content are checked through the log: errors when a prefab is refused, warnings when a
 * binding finds no receiver at run time.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "../resources/ContentFixture.h"
#include "UiTestSupport.h"
#include "app/registration/ComponentRegistration.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiBindings.h"

namespace {

using platform::UiBindings;

// Answers named operations the way game components do, and remembers the calls.
class Listener : public platform::Component {
 public:
  // Shared by all listeners, so that it keeps the order of calls across objects. Being static it
  // outlasts a test, which is why SetUp clears it.
  static inline std::vector<std::string> calls;
  Listener() {
    // Each entry is "object:value". The argument arrives as std::any and is converted here, so the
    // authored number 7 is recorded as "7".
    ExposeWithArgument("Say", [this](const std::any& a) { calls.push_back(name() + ":" + UiBindings::AsString(a)); });
    ExposeWithArgument("SetFlag", [this](const std::any& a) {
      calls.push_back(name() + ":" + (UiBindings::AsBool(a) ? "on" : "off"));
    });
  }
};

class UIControlsTest : public testing_support::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    app::RegisterGameTypes();
    platform::ComponentRegistry::Register<Listener>("TestListener");
    platform::Canvas::SetScreenSize({1280, 720});
    Listener::calls.clear();
  }
  // Returns null when the prefab is refused, which the malformed content test relies on.
  platform::GameObject* Build(const std::string& path, const std::string& json) {
    Write(path + ".json", json);
    auto prefab = platform::Resources::LoadPrefab(path);
    return prefab ? scene().Instantiate(*prefab) : nullptr;
  }
  // Down and up fall in separate frames, so that the controls see a press followed by a release.
  void Click(platform::Vector2 p) {
    platform::Input::SetPointer(p, true);
    Frames(1);
    platform::Input::SetPointer(p, false);
    Frames(1);
  }
};

// One binding for each way to name a target: a path in the prefab, "^" for an ancestor, "/" for a
// scene object and "*" for everyone. The last two bindings miss on purpose, one by its operation
// and one by its target.
constexpr const char* kButtonPanel = R"({
  "name": "Panel",
  "components": [{"type": "Canvas"}, {"type": "TestListener"}],
  "children": [
    {"name": "Target", "components": [{"type": "TestListener"}]},
    {"name": "Button",
     "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]},
       {"type": "Image"},
       {"type": "Button", "onClick": [
         {"target": "Target", "operation": "Say", "argument": "tree"},
         {"target": "^", "operation": "Say", "argument": "up"},
         {"target": "/Elsewhere", "operation": "Say", "argument": 7},
         {"target": "*", "operation": "SetFlag", "argument": true},
         {"target": "Target", "operation": "Missing"},
         {"target": "/Nowhere", "operation": "Say"}
       ]}
     ]}
  ]
})";

TEST_F(UIControlsTest, ButtonBindingsReachTreeSceneAncestorAndEveryoneAndReportMisses) {
  scene().CreateGameObject("Elsewhere").AddComponent<Listener>();
  ASSERT_NE(Build("UI/Panel", kButtonPanel), nullptr);
  Click({50, 50});
  // The first three entries come from the first three bindings, and the "*" binding adds one for
  // each of the three listeners. Elsewhere leads that group; it was created before the panel. The
  // two misses add no entry.
  EXPECT_EQ(Listener::calls, (std::vector<std::string>{"Target:tree", "Panel:up", "Elsewhere:7", "Elsewhere:on",
                                                       "Panel:on", "Target:on"}));
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "has no operation \"Missing\""));
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "nobody answers \"Say\" at \"/Nowhere\""));
}

TEST_F(UIControlsTest, BindingsToADestroyedTargetAreSkippedWithAWarning) {
  auto* panel = Build("UI/Panel", kButtonPanel);
  ASSERT_NE(panel, nullptr);
  scene().Destroy(panel->transform().Find("Target") ? &panel->transform().Find("Target")->gameObject() : nullptr);
  // The destruction needs a frame to take effect before the button is pressed.
  Frames(1);
  panel->transform().Find("Button")->gameObject().GetComponent<platform::Button>()->Press();
  // The first binding pointed at the destroyed object, so the second one is now the first to be
  // recorded: a miss does not stop the bindings after it.
  EXPECT_EQ(Listener::calls.front(), "Panel:up");
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "nobody answers \"Say\" at \"Target\""));
}

TEST_F(UIControlsTest, MalformedControlsAreContentErrorsNotCrashes) {
  // Each entry has one fault, such as a binding without an operation or a slider whose minimum 5
  // exceeds its maximum 1. A missing target inside the prefab is refused here, while the
  // "/Nowhere" target in kButtonPanel loads and only warns when pressed.
  const char* bad[] = {
      R"({"name": "P", "components": [{"type": "Button", "onClick": [{"target": "."}]}]})",
      R"({"name": "P", "components": [{"type": "Button", "onClick": [{"target": "Nope", "operation": "X"}]}]})",
      R"({"name": "P", "components": [{"type": "Image", "color": "#12345"}]})",
      R"({"name": "P", "components": [{"type": "Image", "color": [2, 0, 0]}]})",
      R"({"name": "P", "components": [{"type": "Text", "alignment": "Middle"}]})",
      R"({"name": "P", "components": [{"type": "Slider", "minValue": 5, "maxValue": 1}]})",
      R"({"name": "P", "components": [{"type": "UiAnimator", "defaultState": "Nope", "states": []}]})",
      R"({"name": "P", "components": [{"type": "Button", "shortcutKeys": ["Escape", "Pause"]}]})",
  };
  for (const char* json : bad) {
    SCOPED_TRACE(json);
    // Cleared for each entry, so that an error from an earlier one cannot satisfy the check.
    log.Clear();
    EXPECT_EQ(Build("UI/Bad", json), nullptr);
    EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "UI/Bad.json"));
  }
}

TEST_F(UIControlsTest, ToggleAndSliderReportRealChangesOnly) {
  auto* panel = Build("UI/Controls", R"({
    "name": "Controls",
    "components": [{"type": "Canvas"}],
    "children": [
      {"name": "Sink", "components": [{"type": "TestListener"}]},
      {"name": "Toggle", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 50]},
        {"type": "Image"},
        {"type": "Toggle", "isOn": true, "graphic": "Toggle/Check",
         "onValueChanged": [{"target": "Sink", "operation": "SetFlag"}]}],
       "children": [{"name": "Check", "components": [{"type": "Image"}]}]},
      {"name": "Bar", "components": [
        {"type": "Slider", "interactable": false, "minValue": 0, "maxValue": 5, "value": 9, "fillImage": "Bar/Fill"}],
       "children": [{"name": "Fill", "components": [{"type": "Image", "raycastTarget": false}]}]}
    ]})");
  ASSERT_NE(panel, nullptr);
  auto* toggle = panel->transform().Find("Toggle")->gameObject().GetComponent<platform::Toggle>();
  auto* check = panel->transform().Find("Toggle/Check")->gameObject().GetComponent<platform::Image>();
  auto* bar = panel->transform().Find("Bar")->gameObject().GetComponent<platform::Slider>();
  auto* fill = panel->transform().Find("Bar/Fill")->gameObject().GetComponent<platform::Image>();
  EXPECT_TRUE(check->enabled());
  Click({50, 25});
  EXPECT_FALSE(toggle->isOn);
  EXPECT_FALSE(check->enabled());
  toggle->SetIsOn(false);  // no change, no call
  toggle->SetIsOnWithoutNotify(true);
  // Only the click is recorded. The binding has no authored argument, so the listener receives the
  // toggle's new value.
  EXPECT_EQ(Listener::calls, (std::vector<std::string>{"Sink:off"}));

  EXPECT_FLOAT_EQ(bar->value(), 5);  // authored above the maximum: clamped
  EXPECT_FLOAT_EQ(fill->fillAmount, 1);
  int changes = 0;
  // The subscription is kept in a variable so that the listener stays attached for the calls
  // below.
  auto sub = bar->AddListener([&](float) { ++changes; });
  bar->SetValue(2.5f);
  bar->SetValue(2.5f);
  bar->SetValue(-3);
  // From 5 to 2.5 counts, 2.5 again does not, and -3 counts because it is clamped to 0. The slider
  // is not interactable, yet it still takes values set from code.
  EXPECT_EQ(changes, 2);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0);
}

TEST_F(UIControlsTest, UiAnimatorPlaysNamedStatesInGameTime) {
  auto* panel = Build("UI/Anim", R"({
    "name": "Panel",
    "components": [
      {"type": "CanvasGroup", "alpha": 0},
      {"type": "UiAnimator", "states": [
        {"name": "Panel Open", "duration": 0.5, "tracks": [
          {"property": "alpha", "from": 0, "to": 1},
          {"property": "scale", "from": [0.5, 0.5], "to": [1, 1]}]},
        {"name": "Panel Close", "duration": 0.5, "tracks": [{"property": "alpha", "to": 0}]}]}
    ]})");
  ASSERT_NE(panel, nullptr);
  auto* animator = panel->GetComponent<platform::UiAnimator>();
  auto* group = panel->GetComponent<platform::CanvasGroup>();
  animator->Play(platform::UiAnimator::StringToHash("Panel Open"));
  // Play applies the start values at once, before any frame has run.
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.5f);
  Advance(0.25f, 0.05f);
  EXPECT_NEAR(group->alpha, 0.5f, 0.06f);
  // In total 0.75 seconds have now passed, beyond the 0.5 second state, so the values rest at
  // their end.
  Advance(0.5f, 0.05f);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_FALSE(animator->isPlaying());

  platform::Time::SetTimeScale(0);  // paused: the close waits
  // This track has no "from", so it starts at the current alpha of 1.
  animator->Play("Panel Close");
  Advance(1.0f, 0.05f);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  // Game time has to run again before the close can progress; 0.6 seconds then covers its 0.5.
  platform::Time::SetTimeScale(1);
  Advance(0.6f, 0.05f);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_EQ(animator->currentState(), "Panel Close");

  animator->Play("No Such State");
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "no state \"No Such State\""));
}

}  // namespace
