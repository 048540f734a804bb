/*
 * Builds small UI trees from JSON in a temporary content root and drives the menu manager, the
 * scene loader and the fader through them. The tests call a component directly, step time with
 * Advance, then read back active flags, texts, animator states or overlay alpha. Fades, alerts and
 * scene switches run over several frames, so the order of calls and the time added up between
 * checks are part of what is tested.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimator.h"
#include "ui/UIFader.h"
#include "ui/UIManager.h"
#include "ui/UISceneLoader.h"

namespace game {
namespace {

// Screens A (twice), B, HUD, the touch controls and the alert screen; two popups, one of them
// sharing the name "Shared" with a menu; an alert "wave"; a fader; and an entry without a root.
constexpr const char* kUi = R"({
  "name": "UI",
  "components": [
    {"type": "Canvas"},
    {"type": "UIManager", "UI_fader": "Fader",
     "UIMenus": [
       {"UI_Name": "A", "UI_Gameobject": "A1"},
       {"UI_Name": "B", "UI_Gameobject": "B"},
       {"UI_Name": "A", "UI_Gameobject": "A2"},
       {"UI_Name": "Ghost"},
       {"UI_Name": "HUD", "UI_Gameobject": "HUD"},
       {"UI_Name": "ZedTouchScreenControls", "UI_Gameobject": "Touch"},
       {"UI_Name": "Alert", "UI_Gameobject": "Alert"},
       {"UI_Name": "Shared", "UI_Gameobject": "SharedMenu"}],
     "UIPopus": [
       {"UI_Name": "Shared", "UI_Gameobject": "PopupOne"},
       {"UI_Name": "Popup", "UI_Gameobject": "PopupOne"},
       {"UI_Name": "Popup", "UI_Gameobject": "PopupTwo"}],
     "UIAlerts": [{"UI_Name": "wave", "UI_Gameobject": "Alert/Wave", "uiStyle": "Alert/Wave/Style",
                   "alertText": "Alert/Wave/Text"}]}
  ],
  "children": [
    {"name": "A1"}, {"name": "B"}, {"name": "A2"}, {"name": "HUD"}, {"name": "Touch"}, {"name": "SharedMenu"},
    {"name": "PopupOne"}, {"name": "PopupTwo"},
    {"name": "Alert", "children": [
      {"name": "Wave", "components": [
        {"type": "CanvasGroup", "alpha": 0},
        {"type": "UiAnimator", "states": [
          {"name": "Panel Open", "duration": 0.2, "tracks": [{"property": "alpha", "from": 0, "to": 1}]},
          {"name": "Panel Close", "duration": 0.2, "tracks": [{"property": "alpha", "to": 0}]}]}],
       "children": [
         {"name": "Style", "components": [{"type": "UiAnimator", "states": [
           {"name": "Expand", "duration": 0.2, "tracks": [{"property": "scale", "from": [0, 1], "to": [1, 1]}]}]}]},
         {"name": "Text", "components": [{"type": "Text"}]}]}]},
    {"name": "Fader", "components": [{"type": "Image", "color": "#000000"}, {"type": "UIFader", "img": "Fader"}]}
  ]
})";

class UIManagerTest : public testing::UiContentTest {
 protected:
  void SetUp() override {
    UiContentTest::SetUp();
    // "UI/Test" is the resource path the JSON is written to and loaded from. Scene lookups use the
    // object names instead, so they start at the root's own name, "UI".
    root = Build("UI/Test", kUi);
    ASSERT_NE(root, nullptr);
    ui = root->GetComponent<UIManager>();
    ui->InitAlerts();
  }
  // Reads the object's own flag, whatever its parents' state. Find has to return inactive objects
  // too, because the checks for hidden screens dereference its result.
  bool Active(const std::string& name) { return Find("UI/" + name)->activeSelf(); }
  platform::UiAnimator& WaveAnimator() { return *Find("UI/Alert/Wave")->GetComponent<platform::UiAnimator>(); }

  // Both pointers lead into the tree that Build instantiated; the fixture does not delete them.
  platform::GameObject* root = nullptr;
  UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, GetMenuTakesTheLastMatchAndMenusBeforePopups) {
  // "A" is listed for A1 and again for A2, and the later entry wins. "Shared" stands in both
  // lists, where the menu hides the popup of that name. "Popup" shows that the last match also
  // wins among popups.
  EXPECT_EQ(ui->GetMenu("A")->UI_Gameobject, Find("UI/A2"));
  EXPECT_EQ(ui->GetMenu("Shared")->UI_Gameobject, Find("UI/SharedMenu"));
  EXPECT_EQ(ui->GetMenu("Popup")->UI_Gameobject, Find("UI/PopupTwo"));
  EXPECT_EQ(ui->GetMenu("a"), nullptr);  // names are case-sensitive
  EXPECT_EQ(ui->GetMenu("Nothing"), nullptr);
}

TEST_F(UIManagerTest, ShowMenuWithoutHidingActivatesEveryMatchAndLeavesTheRest) {
  // Everything is switched off first, so A1 and A2 can only be on through ShowMenu. B is then
  // switched on by hand: with false as second argument it must survive the call.
  ui->DisableAllScreens();
  Find("UI/B")->SetActive(true);
  ui->ShowMenu("A", false);
  EXPECT_TRUE(Active("A1"));
  EXPECT_TRUE(Active("A2"));
  EXPECT_TRUE(Active("B"));
  EXPECT_TRUE(Active("PopupOne"));  // popups are never touched
}

TEST_F(UIManagerTest, ShowHudShowsTheControlsAndTheAlertScreenAndFadesInTwice) {
  ui->ShowMenu("HUD");
  for (const char* shown : {"HUD", "Touch", "Alert"}) EXPECT_TRUE(Active(shown)) << shown;
  for (const char* hidden : {"A1", "A2", "B", "SharedMenu"}) EXPECT_FALSE(Active(hidden)) << hidden;
  auto* fader = ui->UI_fader;
  // Showing the HUD starts two fades on the same fader, and both run side by side until they end.
  EXPECT_EQ(scene().coroutines().RunningCount(fader), 2u);

  auto* overlay = Find("UI/Fader")->GetComponent<platform::Image>();
  // At 0.5 s the delay has used 0.3 s, leaving 0.2 s of a 0.5 s fade, so alpha lies strictly
  // between the ends. The next step reaches 1.0 s, past the end at 0.8 s.
  Advance(0.5f, 0.05f);  // after the 0.3 s delay, part way through the 0.5 s fade
  EXPECT_TRUE(overlay->enabled());
  EXPECT_GT(overlay->color.a, 0.0f);
  EXPECT_LT(overlay->color.a, 1.0f);
  Advance(0.5f, 0.05f);
  EXPECT_FALSE(overlay->enabled());
  EXPECT_FLOAT_EQ(overlay->color.a, 0.0f);
  EXPECT_EQ(scene().coroutines().RunningCount(fader), 0u);
}

TEST_F(UIManagerTest, AnEntryWithoutARootIsLoggedAndSkipped) {
  ui->DisableAllScreens();
  EXPECT_TRUE(log.Contains("Null ref found in UI with name: Ghost"));
  EXPECT_FALSE(Active("HUD"));  // entries after it are still hidden
  // These two calls have no expectation of their own: they pass by returning, one for an entry
  // without a root and one for an unknown alert name.
  ui->ShowMenu("Ghost");
  ui->ShowAlert("no such alert", "x");
  EXPECT_EQ(ui->FindAlert("no such alert"), nullptr);
}

TEST_F(UIManagerTest, ASecondAlertShowsAtOnceAndTheFirstSequenceHidesIt) {
  // The HUD brings the alert screen with it. Without that the alert's animators would not play and
  // the state checks below would fail.
  ui->ShowMenu("HUD");
  auto* text = Find("UI/Alert/Wave/Text")->GetComponent<platform::Text>();
  ui->ShowAlert("wave", "Wave 1");
  EXPECT_EQ(text->text, "Wave 1");
  EXPECT_EQ(WaveAnimator().currentState(), "Panel Open");
  EXPECT_EQ(Find("UI/Alert/Wave/Style")->GetComponent<platform::UiAnimator>()->currentState(), "Expand");

  // The first alert starts at 0 s and the second at 1.0 s. The panel is still open at 1.9 s and
  // closing at 2.05 s, so the close comes from the first call's 2 s and the second message gets
  // only about half its time.
  Advance(1.0f, 0.05f);
  ui->ShowAlert("wave", "Here comes the boss!");
  EXPECT_EQ(text->text, "Here comes the boss!");
  Advance(0.9f, 0.05f);
  EXPECT_EQ(WaveAnimator().currentState(), "Panel Open");
  Advance(0.15f, 0.05f);  // 2 s after the first call
  EXPECT_EQ(WaveAnimator().currentState(), "Panel Close");
}

TEST_F(UIManagerTest, AlertsDoNotAnimateWhileTheirScreenIsHidden) {
  ui->DisableAllScreens();
  // The text is written even though the alert screen is off; only the animation is held back.
  ui->ShowAlert("wave", "Wave 2");
  EXPECT_EQ(Find("UI/Alert/Wave/Text")->GetComponent<platform::Text>()->text, "Wave 2");
  EXPECT_EQ(WaveAnimator().currentState(), "");
}

class UISceneLoaderTest : public testing::UiContentTest {};

TEST_F(UISceneLoaderTest, FadesWaitsASecondLoadsOnceAndIgnoresASecondRequest) {
  Write("Scenes/Next.json", R"({"objects": [{"name": "NextMarker"}]})");
  Write("Scenes/Other.json", R"({"objects": [{"name": "OtherMarker"}]})");
  auto* ui = Build("UI/Loader", R"({"name": "Loader", "components": [{"type": "UISceneLoader"}],
    "children": [{"name": "Fader", "components": [
      {"type": "Image", "color": "#000000", "enabled": false}, {"type": "UIFader", "img": "Fader"}]}]})");
  ASSERT_NE(ui, nullptr);
  auto* loader = ui->GetComponent<UISceneLoader>();
  auto* overlay = ui->transform().Find("Fader")->gameObject().GetComponent<platform::Image>();
  loader->LoadScene("Next");
  // The flag is already up when LoadScene returns, before a frame has run. The request for "Other"
  // that follows is dropped, not queued.
  EXPECT_TRUE(loader->loadSceneInProgress);
  loader->LoadScene("Other");
  // The overlay starts disabled in the JSON, so finding it enabled at 0.6 s shows that the fade
  // has begun. The checks after it fall at 0.9 s and 1.1 s, either side of the one-second wait.
  Advance(0.6f, 0.05f);
  EXPECT_TRUE(overlay->enabled());  // the cover is fading in after its 0.4 s delay
  Advance(0.3f, 0.05f);
  EXPECT_NE(Find("Loader"), nullptr);  // still the old scene before the second is up
  Advance(0.2f, 0.05f);
  EXPECT_NE(Find("NextMarker"), nullptr);
  // Long enough for a whole further switch, so a queued "Other" would have replaced the scene by
  // now.
  Advance(1.5f, 0.05f);
  EXPECT_NE(Find("NextMarker"), nullptr);
  EXPECT_EQ(Find("OtherMarker"), nullptr);
}

TEST_F(UISceneLoaderTest, AnInterruptedSwitchDoesNotBlockTheNextOne) {
  Write("Scenes/Next.json", R"({"objects": [{"name": "NextMarker"}]})");
  auto* ui = Build("UI/Loader", R"({"name": "Loader", "components": [{"type": "UISceneLoader"}]})");
  ASSERT_NE(ui, nullptr);
  auto* loader = ui->GetComponent<UISceneLoader>();
  loader->LoadScene("Next");
  ui->SetActive(false);  // the screen was hidden mid-switch
  // 1.5 s is more than a switch needs, so the missing marker means the switch was cut off and not
  // just late. The request after reactivation must then be accepted, which would fail if the
  // loader still counted the first one as in progress.
  Advance(1.5f, 0.05f);
  EXPECT_EQ(Find("NextMarker"), nullptr);
  ui->SetActive(true);
  loader->LoadScene("Next");
  Advance(1.1f, 0.05f);
  EXPECT_NE(Find("NextMarker"), nullptr);
}

class UIFaderTest : public testing::UiContentTest {
 protected:
  void SetUp() override {
    UiContentTest::SetUp();
    // The img path "." resolves to the fader's own object, so the image fetched below is the one
    // being faded.
    auto* go = Build("UI/Fader", R"({"name": "Fader", "components": [
      {"type": "Image", "color": "#336699"}, {"type": "UIFader", "img": "."}]})");
    ASSERT_NE(go, nullptr);
    fader = go->GetComponent<UIFader>();
    image = go->GetComponent<platform::Image>();
  }
  UIFader* fader = nullptr;
  platform::Image* image = nullptr;
};

TEST_F(UIFaderTest, FadeInUncoversAndHidesFadeOutCoversAndStays) {
  fader->Fade(UIFader::FADE::FadeIn, 0.5f, 0.0f);
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
  Advance(0.6f, 0.05f);
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
  EXPECT_FALSE(image->enabled());
  EXPECT_FLOAT_EQ(image->color.b, 0x99 / 255.0f);  // the colour is kept, only alpha moves

  fader->Fade(UIFader::FADE::FadeOut, 0.5f, 0.2f);
  // The image is still disabled from the FadeIn before it. With 0.2 s delay and 0.5 s fade the
  // cover is complete at 0.7 s, and the second step ends at 0.8 s.
  Advance(0.1f, 0.05f);
  EXPECT_FALSE(image->enabled());  // still in the start delay
  Advance(0.7f, 0.05f);
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
  EXPECT_TRUE(image->enabled());
}

TEST_F(UIFaderTest, AFadeStartedWhileTheGameIsPausedRunsThroughThePause) {
  platform::Time::SetTimeScale(0.0f);
  // Delay and fade add up to 0.8 s, which must pass inside the 1.0 s step although the time scale
  // is zero. Both therefore have to count unscaled time.
  fader->Fade(UIFader::FADE::FadeIn, 0.5f, 0.3f);
  Advance(1.0f, 0.05f);
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
  EXPECT_FALSE(image->enabled());
  platform::Time::SetTimeScale(1.0f);
  Advance(1.0f, 0.05f);
  EXPECT_FALSE(image->enabled()) << "no late cover once the game resumes";
}

TEST_F(UIFaderTest, NoFadeWhenInactiveAndAZeroDurationEndsAtOnce) {
  // A fade asked for on an inactive object is dropped. A full second after reactivation the cover
  // is still opaque, so nothing was kept for later.
  fader->gameObject().SetActive(false);
  fader->Fade(UIFader::FADE::FadeIn, 0.5f, 0.0f);
  fader->gameObject().SetActive(true);
  Advance(1.0f, 0.05f);
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
  EXPECT_TRUE(image->enabled());

  // No time is advanced here, just two frames. Zero and negative durations both jump to the end
  // state: uncovered and disabled for FadeIn, opaque and enabled for FadeOut.
  fader->Fade(UIFader::FADE::FadeIn, 0.0f, 0.0f);
  Frames(2);
  EXPECT_FALSE(image->enabled());
  fader->Fade(UIFader::FADE::FadeOut, -1.0f, 0.0f);
  Frames(2);
  EXPECT_TRUE(image->enabled());
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
}

}  // namespace
}  // namespace game
