/*
 * Tests the timing of coroutines and named invokes, both of which run on scaled game time. One
 * component offers small sequences that note their progress in a list of steps, and the tests
 * advance the clock in fixed slices and compare that list. Sequences run at once up to their first
 * wait, so some steps are there before any frame has passed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestRuntime.h"
#include "platform/Coroutine.h"

namespace {

using platform::Component;
using platform::Coroutine;
using platform::NextFixedUpdate;
using platform::NextFrame;
using platform::WaitForSeconds;

class Sequencer : public Component {
 public:
  std::vector<std::string> steps;
  int readies = 0;
  int ticks = 0;

  // Invoke and InvokeRepeating are given a name as text, so the two counters are exposed under
  // theirs before a test uses them.
  void Awake() override {
    Expose("Ready", [this] { ++readies; });
    Expose("Tick", [this] { ++ticks; });
  }

  // The waits add up: it resumes 2 seconds after the start and again at 3.
  Coroutine TwoWaits() {
    steps.push_back("begin");
    co_await WaitForSeconds{2.0f};
    steps.push_back("after 2");
    co_await WaitForSeconds{1.0f};
    steps.push_back("after 3");
  }
  Coroutine Child() {
    steps.push_back("child begin");
    co_await NextFrame{};
    steps.push_back("child end");
  }
  Coroutine Parent() {
    steps.push_back("parent begin");
    co_await Child();
    steps.push_back("parent end");
  }
  // Finishes without waiting, so a parent that awaits it must go on in the same call.
  Coroutine Immediate() {
    steps.push_back("immediate");
    co_return;
  }
  Coroutine ParentOfImmediate() {
    co_await Immediate();
    steps.push_back("parent continued");
  }
  Coroutine StepWaiter() {
    co_await NextFixedUpdate{};
    steps.push_back("physics step");
  }
};

class CoroutineTest : public testing_support::RuntimeTest {
 protected:
  Sequencer& Make() { return scene().CreateGameObject("S").AddComponent<Sequencer>(); }
};

TEST_F(CoroutineTest, WaitsInScaledGameTime) {
  auto& s = Make();
  s.StartCoroutine(s.TwoWaits());
  EXPECT_EQ(s.steps, (std::vector<std::string>{"begin"})) << "runs up to its first wait at once";
  Advance(1.9f, 0.1f);
  EXPECT_EQ(s.steps.size(), 1u);
  // Brings the total to 2.1 s, just past the first wait; the next second ends at 3.1 s, past the
  // second.
  Advance(0.2f, 0.1f);
  EXPECT_EQ(s.steps.back(), "after 2");
  Advance(1.0f, 0.1f);
  EXPECT_EQ(s.steps.back(), "after 3");
}

TEST_F(CoroutineTest, TimeScaleZeroFreezesSequencesInvokesAndFixedSteps) {
  auto& s = Make();
  s.StartCoroutine(s.TwoWaits());
  s.Invoke("Ready", 1.0f);
  s.InvokeRepeating("Tick", 0.5f, 0.5f);
  Advance(0.5f, 0.1f);
  const long stepsBefore = platform::Time::fixedStepCount();
  const int ticksBefore = s.ticks;
  platform::Time::SetTimeScale(0.0f);
  // Half a second has passed, so the invoke has 0.5 s left and the first wait 1.5 s. Ten seconds
  // at scale zero must use up neither.
  Advance(10.0f, 0.1f);
  EXPECT_EQ(s.steps.size(), 1u);
  EXPECT_EQ(s.readies, 0);
  EXPECT_EQ(s.ticks, ticksBefore);
  EXPECT_EQ(platform::Time::fixedStepCount(), stepsBefore);
  platform::Time::SetTimeScale(1.0f);
  Advance(0.6f, 0.1f);
  EXPECT_EQ(s.readies, 1) << "the invoke resumes where it stood";
  Advance(1.0f, 0.1f);
  EXPECT_EQ(s.steps.back(), "after 2");
  // Ticks are due at 0.5, 1.0, 1.5 and 2.0 s. Rounding decides whether the one at 0.5 fell before
  // the freeze, so the check asks for at least three more.
  EXPECT_GE(s.ticks, ticksBefore + 3);
}

TEST_F(CoroutineTest, DeactivatingOrDestroyingTheObjectStopsItsSequencesAndInvokes) {
  auto& s = Make();
  s.StartCoroutine(s.TwoWaits());
  s.Invoke("Ready", 1.0f);
  s.gameObject().SetActive(false);
  // Waking the object in the same frame must not revive what its deactivation stopped.
  s.gameObject().SetActive(true);
  Advance(5.0f, 0.1f);
  EXPECT_EQ(s.steps.size(), 1u);
  EXPECT_EQ(s.readies, 0);

  auto& t = Make();
  t.StartCoroutine(t.TwoWaits());
  scene().Destroy(&t.gameObject());
  Advance(5.0f, 0.1f);  // would crash or write freed memory if the sequence survived
  SUCCEED();
}

TEST_F(CoroutineTest, StopCoroutineAndCancelInvoke) {
  auto& s = Make();
  const auto id = s.StartCoroutine(s.TwoWaits());
  s.Invoke("Ready", 0.5f);
  s.StopCoroutine(id);
  s.CancelInvoke();
  Advance(4.0f, 0.1f);
  EXPECT_EQ(s.steps.size(), 1u);
  EXPECT_EQ(s.readies, 0);
  EXPECT_FALSE(s.IsRunning(id));
}

TEST_F(CoroutineTest, NestedSequencesResumeTheirParent) {
  auto& s = Make();
  s.StartCoroutine(s.Parent());
  EXPECT_EQ(s.steps, (std::vector<std::string>{"parent begin", "child begin"}));
  Frames(1);
  // The child's end resumes the parent within the same frame, with no frame lost between them.
  EXPECT_EQ(s.steps, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
  s.steps.clear();
  EXPECT_EQ(s.StartCoroutine(s.ParentOfImmediate()), 0u) << "finished at once";
  EXPECT_EQ(s.steps, (std::vector<std::string>{"immediate", "parent continued"}));
}

TEST_F(CoroutineTest, NextFixedUpdateWaitsForAPhysicsStep) {
  auto& s = Make();
  s.StartCoroutine(s.StepWaiter());
  Frames(1, 0.01f);  // shorter than a fixed step: none runs
  EXPECT_TRUE(s.steps.empty());
  // The 0.01 s left from the first frame counts: together the frames make 0.025 s, enough for a
  // fixed step.
  Frames(1, 0.015f);
  EXPECT_EQ(s.steps, (std::vector<std::string>{"physics step"}));
}

TEST_F(CoroutineTest, RepeatingInvokeFiresAtItsRate) {
  auto& s = Make();
  s.InvokeRepeating("Tick", 1.0f, 0.5f);
  Advance(0.95f, 0.05f);
  EXPECT_EQ(s.ticks, 0);
  Advance(1.05f, 0.05f);  // t = 2.0: fired at 1.0, 1.5, 2.0
  EXPECT_EQ(s.ticks, 3);
}

}  // namespace
