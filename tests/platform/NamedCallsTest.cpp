#include <gtest/gtest.h>

#include <any>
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

// Answers by its class's table, as a crowd's clip hooks do.
class Drummer : public platform::Component {
 public:
  const platform::OperationTable* classOperations() const override {
    static const auto table = platform::OperationTable::Of<Drummer>({
        {"Beat", [](Drummer& d, const std::any&) { ++d.beats; }},
        {"Roll", [](Drummer& d, const std::any& a) { d.beats += std::any_cast<int>(a); }},
    });
    return &table;
  }
  int beats = 0;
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

// Every object of a class answers from the one table of its class, through each way of
// calling by name; what one object exposes itself comes first.
TEST_F(NamedCallsTest, AClassTableAnswersEveryObjectOfTheClassAndAnOwnHandlerComesFirst) {
  auto& left = scene().CreateGameObject("Left").AddComponent<Drummer>();
  auto& right = scene().CreateGameObject("Right").AddComponent<Drummer>();
  EXPECT_EQ(left.classOperations(), right.classOperations());

  left.gameObject().SendMessage("Beat");
  left.gameObject().SendMessage("Roll", 3);
  right.Invoke("Beat", 0.0f);
  Frames(1);
  EXPECT_EQ(left.beats, 4);
  EXPECT_EQ(right.beats, 1);
  EXPECT_TRUE(left.HasHandler("Roll"));
  EXPECT_FALSE(left.HasHandler("Rest"));
  EXPECT_FALSE(left.gameObject().TrySendMessage("Rest"));

  int muted = 0;
  right.Expose("Beat", [&muted] { ++muted; });
  right.gameObject().SendMessage("Beat");
  left.gameObject().SendMessage("Beat");
  EXPECT_EQ(muted, 1);
  EXPECT_EQ(right.beats, 1) << "its own handler took the call";
  EXPECT_EQ(left.beats, 5) << "the others still answer from the table";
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
