/*
 * Runs animators through small controllers written as JSON and checks which state they are in,
 * which events they send, how far they move their object and what pose they show. A test loads a
 * controller, puts it on a new object with Animated, sets parameters, and advances time with
 * Frames; a parameter has no effect on the state until a frame is run, whereas Play switches at
 * once. One controller can serve several animators, each with its own parameters and state. Events
 * are observed through components on the same object that expose the called names, so these must
 * be added before the frame that sends them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "AnimationTestSupport.h"
#include "platform/Time.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/StateMachineBehaviourRegistry.h"
#include "platform/resources/FieldReader.h"

namespace {

using platform::Animator;
using testing_support::CallRecorder;

// With steps of a tenth of a second the expected times can be counted in frames: three frames into
// a 2 s clip is 0.3 / 2 = 0.15. Tests that need a step to jump over events, or to land on a
// quarter of a curve, pass their own length.
constexpr float kFrame = 0.1f;

// Start leads to one state per kind of condition; the first transition whose condition holds wins.
const char* kConditionController = R"({
  "type": "AnimatorController",
  "parameters": [
    {"name": "Jump", "kind": "Trigger"},
    {"name": "Run", "kind": "Bool"},
    {"name": "Airborne", "kind": "Bool", "default": true},
    {"name": "Speed", "kind": "Float"},
    {"name": "Combo", "kind": "Int", "default": 1}
  ],
  "states": [
    {"name": "Start", "clip": {"length": 1, "loop": true}, "transitions": [
      {"to": "Jumped", "conditions": [{"parameter": "Jump"}]},
      {"to": "Running", "conditions": [{"parameter": "Run", "mode": "If"}]},
      {"to": "Landed", "conditions": [{"parameter": "Airborne", "mode": "IfNot"}]},
      {"to": "Fast", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}]},
      {"to": "Backwards", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": -0.5}]},
      {"to": "Third", "conditions": [{"parameter": "Combo", "mode": "Equals", "threshold": 3}]},
      {"to": "NotOne", "conditions": [{"parameter": "Combo", "mode": "NotEqual", "threshold": 1},
                                      {"parameter": "Combo", "mode": "Less", "threshold": 0}]}
    ]},
    {"name": "Jumped", "clip": {"length": 1}}, {"name": "Running", "clip": {"length": 1}},
    {"name": "Landed", "clip": {"length": 1}}, {"name": "Fast", "clip": {"length": 1}},
    {"name": "Backwards", "clip": {"length": 1}}, {"name": "Third", "clip": {"length": 1}},
    {"name": "NotOne", "clip": {"length": 1}}
  ]})";

// One way of setting parameters on a fresh animator and the state it must be in one frame later.
// "Start" as the expected state means that no transition was taken.
struct ConditionCase {
  const char* label;
  std::function<void(Animator&)> set;
  const char* expected;
};

// Covers when a state is left: conditions, exit times, any-state transitions and the spending of
// triggers.
class AnimatorTransitionTest : public testing_support::AnimationTest {};

// The defaults keep the exits of Start closed until a row opens one: Airborne begins true, so
// IfNot fails, and Combo begins at 1, so NotEqual 1 fails. With Combo at 2 the NotEqual condition
// holds but Less than 0 does not, and the state stays; at -4 both hold and NotOne is reached.
TEST_F(AnimatorTransitionTest, EachConditionModeGuardsItsTransition) {
  const ConditionCase cases[] = {
      {"nothing set", [](Animator&) {}, "Start"},
      {"trigger set", [](Animator& a) { a.SetTrigger("Jump"); }, "Jumped"},
      {"bool true", [](Animator& a) { a.SetBool("Run", true); }, "Running"},
      {"bool false (IfNot)", [](Animator& a) { a.SetBool("Airborne", false); }, "Landed"},
      {"float above", [](Animator& a) { a.SetFloat("Speed", 0.6f); }, "Fast"},
      {"float at the threshold is not above", [](Animator& a) { a.SetFloat("Speed", 0.5f); }, "Start"},
      {"float below", [](Animator& a) { a.SetFloat("Speed", -0.7f); }, "Backwards"},
      {"int equals", [](Animator& a) { a.SetInteger("Combo", 3); }, "Third"},
      {"int equals other", [](Animator& a) { a.SetInteger("Combo", 2); }, "Start"},
      {"all conditions of a transition must hold", [](Animator& a) { a.SetInteger("Combo", -4); }, "NotOne"},
      {"earlier transition wins",
       [](Animator& a) {
         // Run is set before Jump on purpose. Jumped still wins because its transition comes first
         // in the file, not because of the order of the calls.
         a.SetBool("Run", true);
         a.SetTrigger("Jump");
       },
       "Jumped"},
  };
  auto controller = LoadController(kConditionController);
  ASSERT_TRUE(controller);
  for (const auto& c : cases) {
    // Parameters and the current state belong to the animator, so each row gets a new one and
    // nothing set by an earlier row carries over; the controller is shared.
    Animator& animator = Animated(controller);
    c.set(animator);
    Frames(1, kFrame);
    EXPECT_EQ(StateName(animator), c.expected) << c.label;
    // The extra frame lets the destroyed object go before the next row makes another of the same
    // name.
    scene().Destroy(&animator.gameObject());
    Frames(1, kFrame);
  }
  // No row may cause a warning either, for instance through a parameter set with the wrong kind.
  EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
}

// Exit times are counted in passes of the clip, not in seconds. 1.0 on the 0.45 s attack means its
// end, and 2.5 on the looping Idle means half-way through the third pass. Where conditions are
// given too, both must hold.
TEST_F(AnimatorTransitionTest, ExitTimeWaitsForTheClipAndForTheConditions) {
  auto controller = LoadController(R"({
    "type": "AnimatorController",
    "parameters": [{"name": "Block", "kind": "Bool"}],
    "states": [
      {"name": "Attack", "clip": {"length": 0.45}, "transitions": [{"to": "Idle", "exitTime": 1.0}]},
      {"name": "Idle", "clip": {"length": 1, "loop": true}, "transitions": [
        {"to": "Guard", "exitTime": 2.5, "conditions": [{"parameter": "Block"}]}]},
      {"name": "Guard", "clip": {"length": 1}}
    ]})");
  ASSERT_TRUE(controller);
  Animator& animator = Animated(controller);
  Frames(4, kFrame);
  EXPECT_EQ(StateName(animator), "Attack");
  // Four frames make 0.4 s, which is 0.89 of the clip: short of the exit time, so Attack is still
  // playing.
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.4f / 0.45f, 1e-4);
  Frames(2, kFrame);  // 0.5 s played: the clip has ended, the next frame leaves
  EXPECT_EQ(StateName(animator), "Idle");

  Frames(26, kFrame);  // a looping state keeps counting passes: 2.6 > 2.5, but Block is off
  EXPECT_EQ(StateName(animator), "Idle");
  // Normalized time is not wrapped at 1 for a looping clip; if it were, an exit time above 1 could
  // never be reached.
  EXPECT_GT(animator.GetCurrentStateInfo().normalizedTime, 2.5f);
  // The exit time has already gone by, so the condition alone was holding the transition back and
  // the very next frame takes it.
  animator.SetBool("Block", true);
  Frames(1, kFrame);
  EXPECT_EQ(StateName(animator), "Guard");
}

// Walk has no transitions of its own, so the any-state list is the way out of it. The two entries
// differ in one point: Stunned may restart itself, Death may not.
TEST_F(AnimatorTransitionTest, AnyStateTransitionsLeaveEveryStateAndOnlyRestartTheirTargetWhenAllowed) {
  auto controller = LoadController(R"({
    "type": "AnimatorController",
    "parameters": [{"name": "Hit", "kind": "Trigger"}, {"name": "Dead", "kind": "Bool"},
                   {"name": "Walk", "kind": "Bool"}],
    "states": [
      {"name": "Idle", "clip": {"length": 1, "loop": true}, "transitions": [
        {"to": "Walk", "conditions": [{"parameter": "Walk"}]}]},
      {"name": "Walk", "clip": {"length": 1, "loop": true}},
      {"name": "Stunned", "clip": {"length": 2}},
      {"name": "Death", "clip": {"length": 2}}
    ],
    "anyState": [
      {"to": "Death", "conditions": [{"parameter": "Dead"}]},
      {"to": "Stunned", "conditions": [{"parameter": "Hit"}], "canTransitionToSelf": true}
    ]})");
  ASSERT_TRUE(controller);
  Animator& animator = Animated(controller);
  animator.SetBool("Walk", true);
  Frames(1, kFrame);
  // An assertion, since the steps below prove nothing about leaving Walk unless the animator is
  // there.
  ASSERT_EQ(StateName(animator), "Walk");

  animator.SetTrigger("Hit");
  Frames(3, kFrame);
  EXPECT_EQ(StateName(animator), "Stunned");
  // Three frames give 0.3 s, not 0.2 s: the frame that takes a transition also advances the new
  // state by its whole step.
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.3f / 2.0f, 1e-4);
  animator.SetTrigger("Hit");  // a second hit restarts the stun
  Frames(1, kFrame);
  // Without the restart the stun would have gone on to 0.4 s, giving 0.2 in place of 0.05.
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.1f / 2.0f, 1e-4);

  animator.SetBool("Dead", true);  // a held bool must not restart its target every frame
  Frames(5, kFrame);
  EXPECT_EQ(StateName(animator), "Death");
  // Five frames reach 0.25 of the clip. Had the held Dead restarted the state each frame, the time
  // would be stuck at 0.05.
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.5f / 2.0f, 1e-4);
}

// A trigger is cleared by the transition it lets through, and otherwise stays set over any number
// of frames until it is spent or reset. The any-state path asks for Go and Ready together, so it
// is closed for as long as Ready is false.
TEST_F(AnimatorTransitionTest, ATriggerDrivesOneTransitionAndWaitsUntilOneUsesItOrItIsReset) {
  auto controller = LoadController(R"({
    "type": "AnimatorController",
    "parameters": [{"name": "Go", "kind": "Trigger"}, {"name": "Ready", "kind": "Bool"}],
    "states": [
      {"name": "A", "clip": {"length": 1}, "transitions": [{"to": "B", "conditions": [{"parameter": "Go"}]}]},
      {"name": "B", "clip": {"length": 1}, "transitions": [
        {"to": "C", "conditions": [{"parameter": "Go"}]},
        {"to": "Wait", "conditions": [{"parameter": "Ready"}]}]},
      {"name": "C", "clip": {"length": 1}},
      {"name": "Wait", "clip": {"length": 1}, "transitions": [{"to": "C", "conditions": [{"parameter": "Go"}]}]}
    ],
    "anyState": [{"to": "B", "conditions": [{"parameter": "Go"}, {"parameter": "Ready"}]}]})");
  ASSERT_TRUE(controller);
  Animator& animator = Animated(controller);
  animator.SetTrigger("Go");
  Frames(5, kFrame);
  // Five frames are run so that a trigger left set would have had time to carry the animator on to
  // C.
  EXPECT_EQ(StateName(animator), "B") << "B also listens to Go, but the trigger was spent on A -> B";

  animator.SetTrigger("Go");
  Frames(1, kFrame);
  EXPECT_EQ(StateName(animator), "C");

  // Nothing out of C uses Go alone: the trigger stays set until a transition can spend it.
  animator.SetTrigger("Go");
  Frames(3, kFrame);
  EXPECT_EQ(StateName(animator), "C");
  animator.SetBool("Ready", true);  // opens the any-state path to B, which needs Go and Ready
  // One frame, no more: Ready stays true, and it also opens the way from B to Wait. The animator
  // is found in B because a frame that has just taken a transition does not go on to take the
  // next.
  Frames(1, kFrame);
  EXPECT_EQ(StateName(animator), "B");

  // A second animator on the same controller starts in A with its own parameters, so the Ready set
  // on the first one does not reach it.
  Animator& second = Animated(controller, "Second");
  second.SetTrigger("Go");
  second.ResetTrigger("Go");
  Frames(3, kFrame);
  EXPECT_EQ(StateName(second), "A") << "a reset trigger fires nothing";
  // Resetting withdraws the one request and does not block the trigger; set again, it works as
  // usual.
  second.SetTrigger("Go");
  Frames(1, kFrame);
  EXPECT_EQ(StateName(second), "B");
}

// Covers clip events, the errors for names nobody answers, and the exit calls of state behaviours.
class AnimatorEventTest : public testing_support::AnimationTest {};

// The events are listed out of time order, with Ready at 0.3 first, and must still be sent by
// time. The three that share 0.2 keep the order they have in the file.
TEST_F(AnimatorEventTest, EventsFireOncePerCrossingEvenWhenAFrameSkipsSeveral) {
  auto controller = LoadController(R"({
    "type": "AnimatorController",
    "states": [{"name": "Punch", "clip": {"length": 0.4, "events": [
      {"time": 0.3, "function": "Ready"},
      {"time": 0.1, "function": "PlaySFX", "argument": "Whoosh"},
      {"time": 0.2, "function": "Check4Hit"},
      {"time": 0.2, "function": "AddForce", "argument": 2.5},
      {"time": 0.2, "function": "Combo", "argument": 3}]}}]})");
  ASSERT_TRUE(controller);
  Animator& animator = Animated(controller);
  // The list type is spelled out because a bare braced list cannot be deduced as a template
  // argument.
  auto& recorder = animator.gameObject().AddComponent<CallRecorder>(
      std::initializer_list<std::string>{"Ready", "PlaySFX", "Check4Hit", "AddForce", "Combo"});
  // From 0 to 0.25 s the clip passes 0.1 once and 0.2 three times; Ready at 0.3 has to wait for a
  // later frame.
  Frames(1, 0.25f);  // one long frame passes four events
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"PlaySFX", "Check4Hit", "AddForce", "Combo"}));
  Frames(10, kFrame);  // the clip holds its end; nothing fires twice
  EXPECT_EQ(recorder.calls.back(), "Ready");
  // An assertion, as the lines below index into the recorded arguments.
  ASSERT_EQ(recorder.calls.size(), 5u);
  // The type inside the std::any follows the JSON value: text arrives as std::string, 2.5 as
  // float, 3 as int, and an event without an argument sends an empty any. any_cast throws unless
  // the type matches exactly, so a handler has to ask for the right one.
  EXPECT_EQ(std::any_cast<std::string>(recorder.arguments[0]), "Whoosh");
  EXPECT_FALSE(recorder.arguments[1].has_value());
  EXPECT_FLOAT_EQ(std::any_cast<float>(recorder.arguments[2]), 2.5f);
  EXPECT_EQ(std::any_cast<int>(recorder.arguments[3]), 3);
}

// A clip event nobody on the object answers is an error naming the state, once however often
// the clip loops; the events that are answered still arrive.
TEST_F(AnimatorEventTest, AnEventNobodyAnswersIsAnErrorOnce) {
  // One misspelt event and one good event share the clip, so the error for the first can be seen
  // not to stop the second.
  auto controller = LoadController(R"({
    "type": "AnimatorController",
    "states": [{"name": "Walk", "clip": {"length": 0.2, "loop": true, "events": [
      {"time": 0.05, "function": "FootStepp"}, {"time": 0.1, "function": "Ready"}]}}]})");
  ASSERT_TRUE(controller);
  Animator& animator = Animated(controller);
  auto& recorder = animator.gameObject().AddComponent<CallRecorder>(std::initializer_list<std::string>{"Ready"});
  // One second of a 0.2 s loop makes five passes. The count below asks for at least four, which
  // leaves room for rounding where a frame ends right on an event.
  Frames(10, kFrame);
  EXPECT_GE(recorder.calls.size(), 4u);
  EXPECT_EQ(
      log.Count("clip event(\"FootStepp\") on " + animator.name() + " (state Walk): nothing there has that operation"),
      1);
}

// How long after a trigger its state's clip reaches an event, at the state's speed, is what the
// animator really takes to send it (an enemy's wind-up is read this way).
TEST_F(AnimatorEventTest, TheTimeToAnEventFollowsTheTriggeredStateAndItsSpeed) {
  // Kick is reached through a transition of Idle, Jab and Feint through the any-state list, so
  // both routes are searched. Kick plays at half speed, which turns its event at 0.3 s of clip
  // into 0.6 s of play. Jab holds the same event twice, the later one listed first, and the answer
  // must be the earlier, 0.2.
  auto controller = LoadController(R"({
    "type": "AnimatorController",
    "parameters": [{"name": "Kick", "kind": "Trigger"}, {"name": "Jab", "kind": "Trigger"},
                   {"name": "Feint", "kind": "Trigger"}, {"name": "Speed", "kind": "Float"}],
    "states": [
      {"name": "Idle", "clip": {"length": 1, "loop": true},
       "transitions": [{"to": "Kick", "conditions": [{"parameter": "Kick"}]}]},
      {"name": "Kick", "speed": 0.5, "clip": {"length": 0.8, "events": [
        {"time": 0.1, "function": "PlaySFX"}, {"time": 0.3, "function": "Check4Hit"}]}},
      {"name": "Jab", "clip": {"length": 0.5, "events": [
        {"time": 0.35, "function": "Check4Hit"}, {"time": 0.2, "function": "Check4Hit"}]}},
      {"name": "Feint", "clip": {"length": 0.5}}],
    "anyState": [{"to": "Jab", "conditions": [{"parameter": "Jab"}]},
                 {"to": "Feint", "conditions": [{"parameter": "Feint"}]}]})");
  ASSERT_TRUE(controller);
  // Speed is a parameter but not a trigger, and Nope is no parameter; both lead to no state.
  const struct {
    const char* trigger;
    const char* state;  // "" when the trigger leads nowhere
    double seconds;     // negative: no such event
  } cases[] = {
      {"Kick", "Kick", 0.6}, {"Jab", "Jab", 0.2}, {"Feint", "Feint", -1.0}, {"Speed", "", -1.0}, {"Nope", "", -1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trigger);
    // Asked of the controller alone, with no animator involved. A negative index stands for no
    // state, and SecondsToEvent accepts it and answers with a negative time, so the two calls can
    // be chained without a check between them.
    const int state = controller->StateAfterTrigger(Animator::StringToHash(c.trigger));
    EXPECT_EQ(state < 0 ? std::string() : controller->states()[static_cast<size_t>(state)].name, c.state);
    EXPECT_NEAR(controller->SecondsToEvent(state, "Check4Hit"), c.seconds, 1e-9);
  }

  Animator& animator = Animated(controller);
  auto& recorder = animator.gameObject().AddComponent<CallRecorder>(std::initializer_list<std::string>{"Check4Hit"});
  // Lets Idle play for a frame first, so that the count starts from a running animator and not
  // from its first step.
  Frames(1, kFrame);
  animator.SetTrigger("Kick");
  int frames = 0;
  // The cap turns an event that never comes into a failed count instead of an endless loop.
  while (recorder.calls.empty() && frames < 120) {
    Frames(1, kFrame);
    ++frames;
  }
  // The state starts in the frame that sees the trigger, so the event comes 0.6 s of frames later.
  EXPECT_EQ(frames, std::lround(0.6 / kFrame));
}

// On a time line that is not wrapped, "start" falls on multiples of 0.4 and "late" 0.3 after each
// of them. The step lengths are chosen so that frames end between events, apart from the wrap
// itself being crossed in mid-frame.
TEST_F(AnimatorEventTest, LoopingClipsFireAgainOnEveryPassIncludingAcrossTheWrap) {
  auto controller = LoadController(R"({
    "type": "AnimatorController",
    "states": [{"name": "Walk", "clip": {"length": 0.4, "loop": true, "events": [
      {"time": 0, "function": "Step", "argument": "start"},
      {"time": 0.3, "function": "Step", "argument": "late"}]}}]})");
  ASSERT_TRUE(controller);
  Animator& animator = Animated(controller);
  auto& recorder = animator.gameObject().AddComponent<CallRecorder>(std::initializer_list<std::string>{"Step"});
  // Both events call the same operation, so the argument is what tells them apart.
  auto labels = [&] {
    std::vector<std::string> out;
    for (const auto& a : recorder.arguments) out.push_back(std::any_cast<std::string>(a));
    return out;
  };
  Frames(1, 0.2f);  // 0 -> 0.2: the event at the very start
  EXPECT_EQ(labels(), (std::vector<std::string>{"start"}));
  Frames(1, 0.25f);  // 0.2 -> 0.45: 0.3, then the wrap at 0.4
  EXPECT_EQ(labels(), (std::vector<std::string>{"start", "late", "start"}));
  Frames(4, 0.2f);  // 0.45 -> 1.25: passes 0.7, 0.8, 1.1, 1.2
  EXPECT_EQ(labels(), (std::vector<std::string>{"start", "late", "start", "late", "start", "late", "start"}));
}

// One frame of 0.25 s passes both events of A. The first one calls Play while the events are still
// being sent, and the second must then be dropped, since it belongs to a state that is no longer
// current.
TEST_F(AnimatorEventTest, AnEventThatSwitchesStateEndsTheOldClipsEvents) {
  auto controller = LoadController(R"({
    "type": "AnimatorController",
    "states": [
      {"name": "A", "clip": {"length": 1, "events": [
        {"time": 0.1, "function": "Jump"}, {"time": 0.2, "function": "Late"}]}},
      {"name": "B", "clip": {"length": 1}}]})");
  ASSERT_TRUE(controller);
  Animator& animator = Animated(controller);
  // Late does have a handler here, so an empty record means the event was not sent, not that
  // nobody was listening.
  auto& recorder = animator.gameObject().AddComponent<CallRecorder>(std::initializer_list<std::string>{"Late"});
  // Switches state from inside an event handler. It keeps a reference to the animator, which lives
  // on the same object.
  struct Jumper : platform::Component {
    explicit Jumper(Animator& a) {
      Expose("Jump", [&a] { a.Play("B"); });
    }
  };
  animator.gameObject().AddComponent<Jumper>(animator);
  // The step has to be longer than 0.2 s; a shorter one would not reach Late, and the test would
  // pass without proving anything.
  Frames(1, 0.25f);
  EXPECT_EQ(StateName(animator), "B");
  EXPECT_TRUE(recorder.calls.empty());
}

// A behaviour that counts the exits of the states it is attached to.
struct ExitProbe : platform::StateMachineBehaviour {
  // Static because the controller makes the behaviour objects and the test holds none of them. The
  // count outlives a test, so whoever reads it must set it to zero first.
  static inline int exits = 0;
  std::string label;
  // A state that gives just the behaviour's name has no label field, and the label then stays
  // empty.
  void Deserialize(platform::FieldReader& f) override { f.Read("label", label); }
  // Reports through the animator's object, so the recorder there sees the exit and whose label it
  // carried.
  void OnStateExit(Animator& animator) override {
    ++exits;
    animator.gameObject().SendMessage("Exited", label);
  }
};

// Punch gives its behaviour as an object with a label, Idle by bare name; both forms must load.
// Leaving a state through a transition and leaving it through Play have to reach the same
// OnStateExit.
TEST_F(AnimatorEventTest, StateBehavioursHearWhenTheirStateIsLeftByTransitionOrPlay) {
  // Has to come before the load, because behaviour names are resolved while the controller is read
  // and an unknown one makes it fail.
  platform::StateMachineBehaviourRegistry::Register<ExitProbe>("ExitProbe");
  ExitProbe::exits = 0;
  auto controller = LoadController(R"({
    "type": "AnimatorController",
    "states": [
      {"name": "Punch", "clip": {"length": 0.25}, "behaviours": [{"type": "ExitProbe", "label": "punch"}],
       "transitions": [{"to": "Idle", "exitTime": 1}]},
      {"name": "Idle", "clip": {"length": 1, "loop": true}, "behaviours": ["ExitProbe"]}]})");
  ASSERT_TRUE(controller);
  Animator& animator = Animated(controller);
  auto& recorder = animator.gameObject().AddComponent<CallRecorder>(std::initializer_list<std::string>{"Exited"});
  // Only 0.2 s of the 0.25 s clip has played, so nothing has been left yet. The third frame ends
  // the clip and the fourth takes the transition.
  Frames(2, kFrame);
  EXPECT_TRUE(recorder.calls.empty());
  Frames(2, kFrame);
  ASSERT_EQ(recorder.calls.size(), 1u);
  EXPECT_EQ(std::any_cast<std::string>(recorder.arguments[0]), "punch");
  EXPECT_EQ(StateName(animator), "Idle") << "the behaviour runs once the new state is current";

  animator.Play("Punch");
  // No frame lies between Play and this check: the exit from Idle is reported within the call. It
  // is the second, after the one from Punch.
  EXPECT_EQ(ExitProbe::exits, 2);
  // A name the controller lacks is refused with a warning, and the current state is kept.
  animator.Play("Nowhere");
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "no state \"Nowhere\""));
  EXPECT_EQ(StateName(animator), "Punch");
}

// Covers what happens when a call and the controller's parameters do not fit together.
class AnimatorParameterTest : public testing_support::AnimationTest {};

// Faulty parameter calls must leave the animator as it was and say in the log which parameter,
// controller file and object were meant. The path and the object name given here are the ones
// looked for in the messages.
TEST_F(AnimatorParameterTest, AParameterTheControllerLacksIsReportedOnceAndIgnored) {
  auto controller = LoadController(R"({
    "type": "AnimatorController",
    "parameters": [{"name": "isGrounded", "kind": "Bool", "default": true}, {"name": "Hit1", "kind": "Trigger"}],
    "states": [{"name": "Idle", "clip": {"length": 1}}]})",
                                   "Animations/Fighter");
  ASSERT_TRUE(controller);
  Animator& animator = Animated(controller, "Fighter");
  // "Idle" is the name of a state, not of a parameter. The call is made twice so that the count
  // below can show it is reported once.
  animator.SetTrigger("Idle");
  animator.SetTrigger("Idle");
  animator.SetFloat(0, 3.0f);         // an id the game never generated
  animator.SetTrigger("isGrounded");  // right name, wrong kind
  Frames(1, kFrame);

  EXPECT_EQ(log.Count("parameter \"Idle\" (Animations/Fighter, on Fighter)"), 1);
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "SetFloat ignored: the controller has no parameter id 0"));
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning,
                           "\"isGrounded\" (Animations/Fighter, on Fighter) is a Bool, not a Trigger"));
  EXPECT_TRUE(animator.GetBool("isGrounded")) << "the misdirected trigger left the bool alone";
  // Reading a parameter that does not exist gives zero and does not throw.
  EXPECT_EQ(animator.GetInteger("Missing"), 0);
  EXPECT_EQ(StateName(animator), "Idle");
  // A literal and a std::string with the same text must give the same id, as either may be used to
  // name a parameter.
  EXPECT_EQ(Animator::StringToHash("isGrounded"), Animator::StringToHash(std::string("isGrounded")));
  EXPECT_NE(Animator::StringToHash("Hit1"), Animator::StringToHash("Hit2"));
}

// Covers the motion stored in a clip and who applies it: the animator itself or a component that
// claimed it.
class AnimatorRootMotionTest : public testing_support::AnimationTest {
 protected:
  // The curve goes 1 along x in the first half of the clip and 0.5 along y in the second, so one
  // full pass adds (1, 0.5, 0). The unequal halves show whether a partial pass was counted
  // correctly.
  std::shared_ptr<platform::AnimatorController> Lunge() {
    return LoadController(R"({
      "type": "AnimatorController",
      "states": [{"name": "Lunge", "clip": {"length": 1, "loop": true,
        "rootMotion": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [1, 0, 0]}, {"time": 1, "value": [1, 0.5, 0]}]}}]})");
  }
};

// Sums what OnAnimatorMove is handed.
struct MoveTaker : platform::Component {
  // The claim flag decides whether Awake makes this component the handler; with false it merely
  // listens.
  explicit MoveTaker(Animator& a, bool claims) : animator(&a), claim(claims) {}
  void Awake() override {
    if (claim) animator->SetRootMotionHandler(this);
  }
  // Adds up the motion of each frame, so the sum over a run must equal the distance along the
  // curve.
  void OnAnimatorMove() override { taken += animator->deltaPosition(); }
  Animator* animator;
  bool claim;
  platform::Vector3 taken{0.0f};
};

// Three animators share the curve. Moved applies it to its own transform, Handled leaves it to the
// component that claimed it, and Still has applyRootMotion at its default and stays in place.
TEST_F(AnimatorRootMotionTest, TheAnimatorMovesItsTransformUnlessAComponentTakesTheMotion) {
  auto controller = Lunge();
  ASSERT_TRUE(controller);
  Animator& moved = Animated(controller, "Moved");
  moved.applyRootMotion = true;
  auto& watcher = moved.gameObject().AddComponent<MoveTaker>(moved, false);
  Animator& handled = Animated(controller, "Handled");
  handled.applyRootMotion = true;
  auto& taker = handled.gameObject().AddComponent<MoveTaker>(handled, true);
  Animator& still = Animated(controller, "Still");

  // 0.25 s is half-way to the key at 0.5 s, hence x = 0.5.
  Frames(5, 0.05f);  // a quarter of the curve
  EXPECT_NEAR(moved.transform().localPosition().x, 0.5f, 1e-4);
  EXPECT_NEAR(watcher.taken.x, 0.5f, 1e-4) << "everyone may read the motion";
  EXPECT_NEAR(taker.taken.x, 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(handled.transform().localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(still.transform().localPosition().x, 0.0f) << "applyRootMotion is off";

  // Two passes and a quarter give x = 2 * 1 + 0.5 = 2.5 and y = 2 * 0.5 = 1. The curve falls back
  // to zero at each wrap, and the object must not be pulled back with it.
  Frames(8, 0.25f);  // 2.25 s in total: two full loops and a quarter
  EXPECT_NEAR(moved.transform().localPosition().x, 2.5f, 1e-3);
  EXPECT_NEAR(moved.transform().localPosition().y, 1.0f, 1e-3);

  // Only motion from now on is applied. The step from 2.25 to 2.5 s adds 0.5 to x; what the
  // component took earlier is not made up.
  handled.SetRootMotionHandler(nullptr);
  Frames(1, 0.25f);
  EXPECT_NEAR(handled.transform().localPosition().x, 0.5f, 1e-3) << "given back, the animator moves the body again";
}

// Covers the pose an animator shows, and the clock and switching on and off that drive it.
class AnimatorPoseTest : public testing_support::AnimationTest {};

// Samples the clip directly first, then through a playing animator, so that an error in the keys
// can be told from one in the fade.
TEST_F(AnimatorPoseTest, PoseKeysInterpolateCarryOverAndCrossFade) {
  auto controller = LoadController(R"({
    "type": "AnimatorController",
    "parameters": [{"name": "Kick", "kind": "Trigger"}],
    "states": [
      {"name": "Punch", "clip": {"length": 0.4, "pose": [
        {"time": 0, "joints": {"UpperArmFront": 0, "Head": 10}, "bodyOffset": [0, 0]},
        {"time": 0.4, "joints": {"UpperArmFront": 80}, "bodyOffset": [0, -0.2], "bodyTilt": 90}]},
       "transitions": [{"to": "Kick", "conditions": [{"parameter": "Kick"}], "duration": 0.2}]},
      {"name": "Kick", "clip": {"length": 1, "pose": [{"time": 0, "joints": {"ThighFront": 90}}]}}]})");
  ASSERT_TRUE(controller);
  const auto& clip = *controller->states()[0].clip;
  // Half-way between the keys the arm is at 40 of 80 degrees. The first key gives no bodyTilt, so
  // the tilt starts from 0 and reaches 45 of 90.
  const platform::Pose half = clip.SamplePose(0.2);
  EXPECT_FLOAT_EQ(half[platform::Joint::UpperArmFront], 40.0f);
  EXPECT_FLOAT_EQ(half[platform::Joint::Head], 10.0f) << "a joint a key leaves out keeps its value";
  EXPECT_FLOAT_EQ(half.bodyOffset.y, -0.1f);
  EXPECT_FLOAT_EQ(half.bodyTilt, 45.0f);
  EXPECT_FLOAT_EQ(clip.SamplePose(3.0)[platform::Joint::UpperArmFront], 80.0f)
      << "a clip that does not loop holds its end";

  Animator& animator = Animated(controller);
  Frames(2, kFrame);
  EXPECT_NEAR(animator.CurrentPose()[platform::Joint::UpperArmFront], 40.0f, 1e-3);
  animator.SetTrigger("Kick");
  // Both clips run on during the fade. Punch has reached 0.3 s and an arm angle of 60, which at
  // half weight gives 30; had it stopped when the fade began, the result would be 20.
  Frames(1, kFrame);  // half-way through a 0.2 s fade
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_NEAR(animator.CurrentPose()[platform::Joint::ThighFront], 45.0f, 1e-3);
  EXPECT_NEAR(animator.CurrentPose()[platform::Joint::UpperArmFront], 30.0f, 1e-3);  // (60 + 0) / 2
  // The second frame completes the 0.2 s, and Kick alone decides the pose.
  Frames(1, kFrame);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_FLOAT_EQ(animator.CurrentPose()[platform::Joint::ThighFront], 90.0f);
}

TEST_F(AnimatorPoseTest, PauseFreezesGameAnimatorsButNotUnscaledOnes) {
  auto controller = LoadController(R"({
    "type": "AnimatorController",
    "states": [{"name": "Show", "clip": {"length": 1}}]})");
  ASSERT_TRUE(controller);
  Animator& game = Animated(controller, "Game");
  Animator& ui = Animated(controller, "Popup");
  // This setting is the one difference between the two animators: it makes the animator follow the
  // frame's real length, whatever the time scale.
  ui.updateMode = Animator::UpdateMode::UnscaledTime;
  platform::Time::SetTimeScale(0.0f);
  // With the time scale at zero these frames still last 0.1 s each in unscaled time, which gives
  // the popup 0.3 of its 1 s clip.
  Frames(3, kFrame);
  EXPECT_FLOAT_EQ(game.GetCurrentStateInfo().normalizedTime, 0.0f);
  EXPECT_NEAR(ui.GetCurrentStateInfo().normalizedTime, 0.3f, 1e-4);
}

// An object taken from a pool must not bring along the state of its last use. Switching it off
// keeps state and time as they are; switching it on puts the default state and the default
// parameter values back.
TEST_F(AnimatorPoseTest, ADisabledAnimatorStandsStillAndStartsOverWhenSwitchedOnAgain) {
  auto controller = LoadController(R"({
    "type": "AnimatorController",
    "parameters": [{"name": "Dead", "kind": "Bool"}],
    "states": [{"name": "Idle", "clip": {"length": 1, "loop": true}, "transitions": [
                 {"to": "Death", "conditions": [{"parameter": "Dead"}]}]},
               {"name": "Death", "clip": {"length": 1}}]})");
  ASSERT_TRUE(controller);
  Animator& animator = Animated(controller);
  animator.SetBool("Dead", true);
  Frames(3, kFrame);
  ASSERT_EQ(StateName(animator), "Death");
  animator.gameObject().SetActive(false);  // back into the pool
  Frames(3, kFrame);
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.3f, 1e-4) << "not stepped while off";

  animator.gameObject().SetActive(true);  // released again
  // Checked before a frame is run: the reset happens within SetActive. Dead has to go back as
  // well, or the next frame would lead straight to Death again.
  EXPECT_EQ(StateName(animator), "Idle");
  EXPECT_FALSE(animator.GetBool("Dead"));
  Frames(1, kFrame);
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.1f, 1e-4);
  // Going off and on again must leave the animator listed once; listed twice, it could be stepped
  // twice per frame.
  EXPECT_EQ(scene().System<platform::AnimationSystem>().animators().size(), 1u);
}

}  // namespace
