#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestRuntime.h"
#include "platform/MissingOperations.h"
#include "platform/input/Input.h"
#include "platform/input/InputNames.h"

namespace {

using platform::Log;

class Answering : public platform::Component {
 public:
  void Awake() override {
    Expose("Ready", [this] { ++readies; });
  }
  int readies = 0;
};

class NamedCallsTest : public testing_support::RuntimeTest {
 protected:
  int Errors(const std::string& text) const {
    int n = 0;
    for (const auto& e : log.entries()) n += e.level == Log::Level::Error && e.message.find(text) != std::string::npos;
    return n;
  }
};

// A name nobody answers is an error naming the call, the name and the object, told once however
// often it is called; a name that is answered stays silent.
TEST_F(NamedCallsTest, AnUnansweredNameIsAnErrorOncePerName) {
  struct Case {
    const char* label;
    std::function<void(Answering&, const std::string&)> call;
    const char* how;
  };
  const Case cases[] = {
      {"Invoke",
       [this](Answering& a, const std::string& n) {
         a.Invoke(n, 0.0f);
         Frames(1);
       },
       "Invoke"},
      {"InvokeRepeating",
       [this](Answering& a, const std::string& n) {
         a.InvokeRepeating(n, 0.0f, 0.01f);
         Frames(3);
         a.CancelInvoke();
       },
       "Invoke"},
      {"SendMessage", [](Answering& a, const std::string& n) { a.gameObject().SendMessage(n); }, "SendMessage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    platform::MissingOperations::Reset();
    log.Clear();
    auto& fighter = scene().CreateGameObject("Fighter").AddComponent<Answering>();
    for (int i = 0; i < 3; ++i) c.call(fighter, "Redy");
    c.call(fighter, "Ready");
    EXPECT_EQ(Errors(std::string(c.how) + "(\"Redy\") on Fighter: nothing there has that operation"), 1);
    EXPECT_EQ(Errors("\"Ready\""), 0);
    EXPECT_GE(fighter.readies, 1);
    EXPECT_FALSE(fighter.gameObject().TrySendMessage("Redy")) << "the quiet form says nobody answered";
  }
}

// The axes have one spelling; a misspelt one is an error once and reads as centred, and
// feeding it changes nothing a reader of the real axes sees.
TEST_F(NamedCallsTest, AnUnknownAxisIsAnErrorOnceAndReadsZero) {
  platform::Input::SetAxis(platform::axes::kHorizontal, 0.75f);
  EXPECT_FLOAT_EQ(platform::Input::GetAxis(platform::axes::kHorizontal), 0.75f);
  EXPECT_EQ(Errors("no axis"), 0);

  platform::Input::SetAxis("Joypad Left Right", 1.0f);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(platform::Input::GetAxis("Joypad Left Right"), 0.0f);
  EXPECT_EQ(Errors("Input: no axis named \"Joypad Left Right\""), 1);
  EXPECT_FLOAT_EQ(platform::Input::GetAxis(platform::axes::kHorizontal), 0.75f);
}

}  // namespace
