/*
 * Drives a confirmation popup built from a small JSON description and checks its visibility, its
 * captions and the answers it passes on. SetUp writes the English labels, starts the language
 * manager, builds the popup and ties an AnswerLog to its root. The log is not yet registered with
 * the popup: a test that wants answers calls SetCurrentListener first. An answer then travels from
 * a button or a direct handler call through the popup to the log, which notes the popup's state at
 * that moment. The last test uses components whose references were never set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/ConfirmationPopup.h"
#include "ui/GameWindow.h"
#include "ui/IConfirmationPopup.h"

namespace game {
namespace {

// A listener that notes each answer and whether the popup was still up when it heard it.
class AnswerLog : public platform::Component, public IConfirmationPopup {
 public:
  std::vector<std::string> answers;
  // Must be set before an answer arrives, because Note reads it without a null check.
  platform::GameObject* popupRoot = nullptr;
  void OnOkButtonClick() override { Note("ok"); }
  void OnCancelButtonClick() override { Note("cancel"); }
  void OnCloseButtonClick() override { Note("close"); }

 private:
  void Note(const std::string& what) { answers.push_back(what + (popupRoot->activeSelf() ? "(shown)" : "(hidden)")); }
};

// Root and Container both start inactive, so finding them active later shows that the popup's own
// calls switched them on.
constexpr const char* kPopup = R"({
  "name": "Popup", "active": false,
  "components": [
    {"type": "ConfirmationPopup", "popupMessage": "Container/Message", "popupOkButton": "Container/Ok",
     "popupCancelButton": "Container/Cancel", "popup": ".", "container": "Container", "popUpImage": "Container/Picture",
     "okText": "Container/Ok/Label", "cancelText": "Container/Cancel/Label"}],
  "children": [{"name": "Container", "active": false, "children": [
    {"name": "Message", "components": [{"type": "Text"}]},
    {"name": "Picture", "components": [{"type": "Image"}]},
    {"name": "Ok", "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"target": ".", "operation": "OnOkButtonClick"}]}],
     "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
    {"name": "Cancel", "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"target": ".", "operation": "OnCancelButtonClick"}]}],
     "children": [{"name": "Label", "components": [{"type": "Text"}]}]}]}]
})";

class ConfirmationPopupTest : public testing::UiContentTest {
 protected:
  void SetUp() override {
    UiContentTest::SetUp();
    Write("Languaje/Labels/English.txt", "popup.button.ok=OK\npopup.button.cancel=Cancel\n");
    auto& languages = scene().CreateGameObject("Languages").AddComponent<LanguajeManager>();
    languages.Init();
    root = Build("UI/Popup", kPopup);
    // A fatal failure in SetUp returns here and skips the test body, so no later line uses a null
    // root.
    ASSERT_NE(root, nullptr);
    popup = root->GetComponent<ConfirmationPopup>();
    listener = &scene().CreateGameObject("Listener").AddComponent<AnswerLog>();
    listener->popupRoot = root;
  }
  // The path must exist in kPopup, since the result of Find is used unchecked. activeSelf reads
  // the object's own flag, so a child can count as shown under a hidden parent.
  bool Shown(const std::string& child) { return root->transform().Find(child)->gameObject().activeSelf(); }
  std::string Label(const std::string& child) {
    return root->transform().Find(child)->gameObject().GetComponent<platform::Text>()->text;
  }

  platform::GameObject* root = nullptr;
  ConfirmationPopup* popup = nullptr;
  AnswerLog* listener = nullptr;
};

TEST_F(ConfirmationPopupTest, OkOnlyAndOkCancelSwitchTheButtonsBackAndForth) {
  popup->ShowOKMessage("Reward received!");
  EXPECT_TRUE(root->activeSelf());
  EXPECT_TRUE(Shown("Container"));
  EXPECT_EQ(Label("Container/Message"), "Reward received!");
  EXPECT_TRUE(Shown("Container/Ok"));
  EXPECT_FALSE(Shown("Container/Cancel"));
  EXPECT_EQ(Label("Container/Ok/Label"), "OK");  // captions are translated as the popup opens

  popup->ShowMessage("Quit?");
  EXPECT_TRUE(Shown("Container/Ok"));
  EXPECT_TRUE(Shown("Container/Cancel"));
  EXPECT_EQ(Label("Container/Cancel/Label"), "Cancel");
  // Opening again without hiding in between shows that the OK-only form switches off a Cancel
  // button left on by the previous question.
  popup->ShowOKMessage("Again");
  EXPECT_FALSE(Shown("Container/Cancel"));
}

TEST_F(ConfirmationPopupTest, TheListenerHearsTheClickBeforeThePopupHidesAndStaysSet) {
  popup->SetCurrentListener(listener);
  popup->ShowMessage("Quit?");
  root->transform().Find("Container/Ok")->gameObject().GetComponent<platform::Button>()->Press();
  EXPECT_FALSE(root->activeSelf());
  EXPECT_FALSE(Shown("Container/Picture"));  // the picture area goes off with the popup
  EXPECT_TRUE(Shown("Container"));           // the container is left as it was

  // An informing caller sets no listener: the previous one hears the next click.
  popup->ShowOKMessage("Saved");
  // kPopup has no close button, so the handler is called directly.
  popup->OnCloseButtonClick();
  popup->ShowMessage("Sure?");
  popup->OnCancelButtonClick();
  // One SetCurrentListener call covers all three answers, and the "(shown)" suffix proves that
  // each was delivered before the popup hid.
  EXPECT_EQ(listener->answers, (std::vector<std::string>{"ok(shown)", "close(shown)", "cancel(shown)"}));
}

TEST_F(ConfirmationPopupTest, ADestroyedListenerIsNotCalled) {
  popup->SetCurrentListener(listener);
  scene().Destroy(&listener->gameObject());
  // A frame passes so that the destruction takes effect before the popup is used again.
  Frames(1);
  popup->ShowMessage("Quit?");
  popup->OnOkButtonClick();
  // The popup reports null instead of a stale pointer, and the OK click still hides it.
  EXPECT_EQ(popup->currentListener(), nullptr);
  EXPECT_FALSE(root->activeSelf());
}

TEST_F(ConfirmationPopupTest, APopupWithoutItsPartsDoesNothingAndDoesNotCrash) {
  auto& bare = scene().CreateGameObject("Bare").AddComponent<ConfirmationPopup>();
  bare.ShowMessage("x");
  bare.ShowOKMessage("y");
  bare.OnOkButtonClick();
  bare.HidePopup();
  auto& window = scene().CreateGameObject("Window").AddComponent<GameWindow>();
  window.ShowWindow();
  window.HideWindow();
  window.SetTextField(nullptr, "nothing");
  // With no popup reference set, HidePopup does not fall back to switching off its own object.
  EXPECT_TRUE(bare.gameObject().activeSelf());
}

}  // namespace
}  // namespace game
