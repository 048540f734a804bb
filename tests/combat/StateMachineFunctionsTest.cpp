/*
 * Plays a two-state controller past the end of its first state and counts the Ready calls that
 * reach the animator's object. With NotifyAnimatorOnFinish set, leaving the state gives one call;
 * with the flag clear or left out it gives none.
 */
#include <gtest/gtest.h>

#include "combat/StateMachineFunctions.h"
#include "platform/animation/AnimationTestSupport.h"

namespace app {
void RegisterAnimationTypes();
}

namespace {

using testing_support::CallRecorder;

class UnitStateMachineFunctionsTest : public testing_support::AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    // Has to come before a controller is loaded, because the JSON refers to StateMachineFunctions
    // by its type name.
    app::RegisterAnimationTypes();
  }
};

TEST_F(UnitStateMachineFunctionsTest, LeavingAFlaggedStateCallsReadyOnTheAnimatorsObjectAndOnlyThen) {
  struct Case {
    const char* label;
    const char* behaviour;
    int readies;
  };
  const Case cases[] = {
      {"flag set", R"({"type": "StateMachineFunctions", "NotifyAnimatorOnFinish": true})", 1},
      {"flag clear", R"({"type": "StateMachineFunctions", "NotifyAnimatorOnFinish": false})", 0},
      {"flag left out", R"("StateMachineFunctions")", 0},
  };
  for (const auto& c : cases) {
    auto controller = LoadController(std::string(R"({"type": "AnimatorController", "states": [
        {"name": "Attack", "clip": {"length": 0.3}, "behaviours": [)") +
                                     c.behaviour + R"(],
         "transitions": [{"to": "Idle", "exitTime": 1}]},
        {"name": "Idle", "clip": {"length": 1, "loop": true}}]})");
    ASSERT_TRUE(controller) << c.label;
    platform::Animator& animator = Animated(controller);
    auto& recorder = animator.gameObject().AddComponent<CallRecorder>(std::initializer_list<std::string>{"Ready"});
    Frames(3, 0.1f);
    EXPECT_TRUE(recorder.calls.empty()) << c.label << ": still in the state";
    // Six frames of 0.1 s make 0.6 s, well past the 0.3 s clip, whose exitTime of 1 leads to Idle
    // at its end.
    Frames(3, 0.1f);
    EXPECT_EQ(StateName(animator), "Idle") << c.label;
    EXPECT_EQ(static_cast<int>(recorder.calls.size()), c.readies) << c.label;
    animator.Play("Idle");  // leaving an unflagged state sends nothing more
    EXPECT_EQ(static_cast<int>(recorder.calls.size()), c.readies) << c.label;
    scene().Destroy(&animator.gameObject());
    Frames(1, 0.1f);
  }
  // The message is built only when the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
}

}  // namespace
