/*
 * Checks what loading does with animator controller, clip and unit files, sound and broken. The
 * tests write JSON text into the fixture's content folder, load it through platform::Resources,
 * and then look at two things: the object that came back and the entries left in the log. A fault
 * in a controller gives a null load and an error naming file and place, while an unknown field
 * gives a warning and a usable controller. A unit outlives its broken controller, because the
 * fault stops at the reference. The log gathers entries across loads, so the test that loads many
 * files in turn clears it before each one.
 */
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Prefab.h"

namespace {

using platform::Animator;
using platform::AnimatorController;

// One broken controller and the error it must cause. The label just names the row in a failure
// message. The expected text is matched as a substring, so a row may start at the file name or
// give only the tail of the place, as "conditions/0/mode: ..." does.
struct BadController {
  const char* label;
  const char* json;
  const char* expected;  // location and message in the logged error
};

// Adds nothing to AnimationTest, whose SetUp registers the clip and controller types these loads
// depend on; the separate name groups the tests.
class AnimContentTest : public testing_support::AnimationTest {};

// Places are paths into the JSON with indices counted from zero: where two states are both named
// A, the second declaration is the one at fault, so the error sits at /states/1/name. A null
// result alone would not do, as it cannot tell an author which line to mend.
TEST_F(AnimContentTest, MalformedControllersLoadAsAnErrorNamingTheFileAndPlace) {
  // A new row should carry a single fault in an otherwise valid controller, so that the expected
  // error can come from nothing else. Several rows let state A lead to itself for that reason: the
  // target exists, and only the condition is wrong.
  const BadController cases[] = {
      {"not JSON", R"({"type": "AnimatorController", "states": [)",
       "Animations/Bad.json: at /states/0: not valid JSON"},
      {"transition to a missing state",
       R"({"type": "AnimatorController", "states": [
          {"name": "Idle", "clip": {"length": 1}, "transitions": [{"to": "Jmup", "exitTime": 1}]}]})",
       "at /states/0/transitions/0/to: no state \"Jmup\""},
      {"any-state transition to a missing state",
       R"({"type": "AnimatorController", "parameters": [{"name": "Hit", "kind": "Trigger"}],
          "states": [{"name": "Idle", "clip": {"length": 1}}],
          "anyState": [{"to": "Hurt", "conditions": [{"parameter": "Hit"}]}]})",
       "at /anyState/0/to: no state \"Hurt\""},
      {"missing default state",
       R"({"type": "AnimatorController", "defaultState": "Run", "states": [{"name": "Idle", "clip": {"length": 1}}]})",
       "at /defaultState: no state \"Run\""},
      {"no states", R"({"type": "AnimatorController", "states": []})",
       "at /states: a controller needs at least one state"},
      {"states of the wrong shape", R"({"type": "AnimatorController", "states": 3})", "at /states: expected an array"},
      {"duplicate state",
       R"({"type": "AnimatorController", "states": [{"name": "A", "clip": {"length": 1}}, {"name": "A", "clip": {"length": 1}}]})",
       "at /states/1/name: state \"A\" is declared twice"},
      {"state without clip", R"({"type": "AnimatorController", "states": [{"name": "A"}]})",
       "at /states/0/clip: state \"A\" needs a clip"},
      {"clip file missing",
       R"({"type": "AnimatorController", "states": [{"name": "A", "clip": "Animations/Nowhere"}]})",
       "at /states/0/clip: no animation clip \"Animations/Nowhere\""},
      {"condition on an unknown parameter",
       R"({"type": "AnimatorController", "states": [{"name": "A", "clip": {"length": 1},
          "transitions": [{"to": "A", "conditions": [{"parameter": "Jump"}]}]}]})",
       "at /states/0/transitions/0/conditions/0/parameter: no parameter \"Jump\""},
      {"mode that does not fit the kind",
       R"({"type": "AnimatorController", "parameters": [{"name": "Jump", "kind": "Trigger"}],
          "states": [{"name": "A", "clip": {"length": 1},
          "transitions": [{"to": "A", "conditions": [{"parameter": "Jump", "mode": "Greater", "threshold": 1}]}]}]})",
       "conditions/0/mode: this mode does not apply to a Trigger parameter"},
      {"number condition without threshold",
       R"({"type": "AnimatorController", "parameters": [{"name": "Speed", "kind": "Float"}],
          "states": [{"name": "A", "clip": {"length": 1},
          "transitions": [{"to": "A", "conditions": [{"parameter": "Speed", "mode": "Less"}]}]}]})",
       "conditions/0/threshold: a condition on a number needs a threshold"},
      {"transition that could never wait",
       R"({"type": "AnimatorController", "states": [{"name": "A", "clip": {"length": 1}, "transitions": [{"to": "A"}]}]})",
       "at /states/0/transitions/0: a transition needs a condition or an exit time"},
      {"unknown parameter kind",
       R"({"type": "AnimatorController", "parameters": [{"name": "Run", "kind": "Boolean"}],
          "states": [{"name": "A", "clip": {"length": 1}}]})",
       "at /parameters/0/kind: unknown value \"Boolean\""},
      {"parameter declared twice",
       R"({"type": "AnimatorController", "parameters": [{"name": "Run", "kind": "Bool"}, {"name": "Run", "kind": "Float"}],
          "states": [{"name": "A", "clip": {"length": 1}}]})",
       "at /parameters/1/name: parameter \"Run\" is declared twice"},
      {"unknown behaviour",
       R"({"type": "AnimatorController", "states": [{"name": "A", "clip": {"length": 1}, "behaviours": ["Nope"]}]})",
       "at /states/0/behaviours/0/type: unknown state behaviour \"Nope\""},
      {"clip too short", R"({"type": "AnimatorController", "states": [{"name": "A", "clip": {"length": 0}}]})",
       "at /states/0/clip/length: a clip must last at least 0.01 seconds"},
      {"unknown joint",
       R"({"type": "AnimatorController", "states": [{"name": "A", "clip": {"length": 1,
          "pose": [{"time": 0, "joints": {"Tail": 10}}]}}]})",
       "at /states/0/clip/pose/0/joints/Tail: unknown joint \"Tail\""},
      {"event past the end",
       R"({"type": "AnimatorController", "states": [{"name": "A", "clip": {"length": 1,
          "events": [{"time": 1.5, "function": "Ready"}]}}]})",
       "at /states/0/clip/events/0/time: event time must lie within the clip's length"},
      {"keys out of order",
       R"({"type": "AnimatorController", "states": [{"name": "A", "clip": {"length": 1,
          "rootMotion": [{"time": 0.5, "value": [1, 0, 0]}, {"time": 0.2, "value": [0, 0, 0]}]}}]})",
       "at /states/0/clip/rootMotion/1/time: keys must be in time order"},
      {"joint angle that is not a number",
       R"({"type": "AnimatorController", "states": [{"name": "A", "clip": {"length": 1,
          "pose": [{"time": 0, "joints": {"Head": "up"}}]}}]})",
       "at /states/0/clip/pose/0/joints/Head: expected a number"},
  };
  // The rows share one path, so each write replaces the previous row's file, and the load has to
  // read the new text although the same path failed just before.
  for (const auto& c : cases) {
    // Errors of earlier rows name the same file; left in the log, they could stand in for one that
    // this row failed to cause.
    log.Clear();
    Write("Animations/Bad.json", c.json);
    EXPECT_EQ(platform::Resources::Load<AnimatorController>("Animations/Bad"), nullptr) << c.label;
    // Level, file name and expected text have to meet in a single entry. The right words in a
    // warning, or spread over two errors, do not count.
    bool found = false;
    for (const auto& e : log.entries()) {
      found = found ||
              (e.level == platform::Log::Level::Error && e.message.find("Animations/Bad.json") != std::string::npos &&
               e.message.find(c.expected) != std::string::npos);
    }
    // A failing row shows the last entry as the nearest clue; the empty check comes first because
    // back() on an empty list is undefined.
    EXPECT_TRUE(found) << c.label << ": " << (log.entries().empty() ? "nothing logged" : log.entries().back().message);
  }
}

// Two files are involved, so two errors are due: the clip's own, with the place of the bad value,
// and the controller's, with the place of the reference that could not be filled.
TEST_F(AnimContentTest, ABrokenClipFileIsReportedWithItsOwnNameAndTheControllerThatUsesIt) {
  Write("Animations/Clips/Kick.json", R"({"type": "AnimationClip", "length": "long"})");
  Write("Animations/Kicker.json",
        R"({"type": "AnimatorController", "states": [{"name": "Kick", "clip": "Animations/Clips/Kick"}]})");
  // Only the controller is asked for; the clip is loaded on the way, when the reference in its
  // state is resolved.
  EXPECT_EQ(platform::Resources::Load<AnimatorController>("Animations/Kicker"), nullptr);
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "Animations/Clips/Kick.json: at /length: expected a number"));
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error,
                           "Animations/Kicker.json: at /states/0/clip: no animation clip \"Animations/Clips/Kick\""));
}

TEST_F(AnimContentTest, AUnitWhoseControllerIsBrokenStillLoadsAndPlaysNothing) {
  // The fixture's SetUp registers asset types; the "Animator" component named in the unit file
  // needs its own registration before the prefab is read.
  platform::ComponentRegistry::Register<Animator>("Animator");
  // Valid JSON with a transition to a state that does not exist, so the controller is refused for
  // its content and not for its syntax.
  Write("Animations/Broken.json", R"({"type": "AnimatorController", "states": [
    {"name": "Idle", "clip": {"length": 1}, "transitions": [{"to": "Gone", "exitTime": 1}]}]})");
  Write("Units/Punk.json", R"({"name": "Punk", "children": [{"name": "Body",
    "components": [{"type": "Animator", "controller": "Animations/Broken", "applyRootMotion": true}]}]})");
  auto prefab = platform::Resources::LoadPrefab("Units/Punk");
  ASSERT_TRUE(prefab);
  platform::GameObject* punk = scene().Instantiate(*prefab);
  ASSERT_NE(punk, nullptr);
  // The Animator sits on the child "Body", not on the root that Instantiate returns.
  auto* animator = punk->GetComponentInChildren<Animator>();
  ASSERT_NE(animator, nullptr);
  // The failed reference leaves the controller null, yet the field beside it is still read:
  // applyRootMotion comes out true.
  EXPECT_EQ(animator->controller(), nullptr);
  EXPECT_TRUE(animator->applyRootMotion);
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error,
                           "Units/Punk.json: at /children/0/components/0/controller: "
                           "no animator controller \"Animations/Broken\""));
  // Game code goes on calling an animator that has nothing to play. The call must end in a
  // warning, and the frames after it must leave the pose at zero.
  animator->SetTrigger("Hit1");
  Frames(3);
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "SetTrigger ignored: no controller"));
  EXPECT_FLOAT_EQ(animator->CurrentPose()[platform::Joint::Torso], 0.0f);
}

TEST_F(AnimContentTest, ControllerFilesShareClipsAndReadEveryField) {
  // The front thigh swings from 25 to -25 at 0.4 s and back by 0.8 s, so half-way through the clip
  // its angle is at the far end.
  Write("Animations/Clips/Walk.json", R"({"type": "AnimationClip", "length": 0.8, "loop": true,
    "pose": [{"time": 0, "joints": {"ThighFront": 25, "ThighBack": -25}}, {"time": 0.4, "joints": {"ThighFront": -25, "ThighBack": 25}},
             {"time": 0.8, "joints": {"ThighFront": 25, "ThighBack": -25}}]})");
  auto controller = LoadController(R"({
    "type": "AnimatorController",
    "parameters": [{"name": "MovementSpeed", "kind": "Float", "default": 0.5}, {"name": "Combo", "kind": "Int", "default": 2},
                   {"name": "isGrounded", "kind": "Bool", "default": true}],
    "defaultState": "Walk",
    "states": [{"name": "Idle", "clip": "Animations/Clips/Walk"},
               {"name": "Walk", "clip": "Animations/Clips/Walk", "speed": 2}]})");
  ASSERT_TRUE(controller);
  // The streamed message is evaluated only when the check fails, which means there is an entry for
  // front() to return.
  EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
  // Compares pointers, not contents: both states must hold the same clip object.
  EXPECT_EQ(controller->states()[0].clip, controller->states()[1].clip) << "one clip file, loaded once";
  Animator& animator = Animated(controller);
  // Idle is listed first, so this holds only if defaultState was read.
  EXPECT_EQ(StateName(animator), "Walk");
  EXPECT_FLOAT_EQ(animator.GetFloat("MovementSpeed"), 0.5f);
  EXPECT_EQ(animator.GetInteger("Combo"), 2);
  EXPECT_TRUE(animator.GetBool("isGrounded"));
  Frames(2, 0.1f);
  const auto info = animator.GetCurrentStateInfo();
  EXPECT_NEAR(info.normalizedTime, 0.4f / 0.8f, 1e-4) << "speed 2 plays 0.4 s of clip in 0.2 s";
  // The length is given in played seconds, 0.8 s of clip at speed 2 being 0.4 s.
  EXPECT_FLOAT_EQ(info.length, 0.4f);
  EXPECT_TRUE(info.loop);
  EXPECT_NEAR(animator.CurrentPose()[platform::Joint::ThighFront], -25.0f, 1e-3);
}

// A misspelt field is skipped, not fatal: the clip keeps its valid length of 1 and the controller
// loads. The warning is what tells the author that "lenght" had no effect.
TEST_F(AnimContentTest, UnknownFieldsAreWarnedAboutWithTheirPlace) {
  auto controller = LoadController(R"({"type": "AnimatorController", "states": [
    {"name": "A", "clip": {"length": 1, "lenght": 2}, "transitons": []}]})");
  ASSERT_TRUE(controller);
  EXPECT_TRUE(
      log.Contains(platform::Log::Level::Warning, "Animations/Test.json: at /states/0/clip/lenght: unknown field"));
  EXPECT_TRUE(
      log.Contains(platform::Log::Level::Warning, "Animations/Test.json: at /states/0/transitons: unknown field"));
}

}  // namespace
