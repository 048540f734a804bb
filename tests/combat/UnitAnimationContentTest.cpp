/*
 * Checks the fighter and enemy animator controllers against the code that drives them, so that a
 * renamed parameter, a lost hit event or a dead state fails a test instead of a fight. Tests load
 * a controller through the fixture, then pass it to shared helpers that compare parameters, count
 * hit events and walk the transition graph. A last test samples clips at chosen moments and checks
 * that the joint angles fit the move. The animation types have to be registered before a
 * controller is loaded, which the fixture's setup does.
 */
#include <gtest/gtest.h>

#include <set>

#include "TestRuntime.h"
#include "combat/PlayerAnimator.h"
#include "combat/PunkAnimator.h"
#include "combat/StateMachineFunctions.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/resources/Resources.h"

namespace app {
void RegisterAnimationTypes();
}

namespace {

using platform::AnimatorController;
using platform::AnimatorParameterType;
using Kind = AnimatorParameterType;

// One parameter a controller must have. The kind counts as much as the name, since setting a bool
// and firing a trigger are different operations.
struct Expected {
  const char* name;
  AnimatorParameterType kind;
};

// The parameters the drivers address, with the kinds their operations use.
const Expected kFighterParameters[] = {{"isGrounded", Kind::Bool},
                                       {"Run", Kind::Bool},
                                       {"JumpKickActive", Kind::Bool},
                                       {"Defend", Kind::Bool},
                                       {"Hit1", Kind::Trigger},
                                       {"Hit2", Kind::Trigger},
                                       {"KnockDown_Up", Kind::Trigger},
                                       {"KnockDown_Down", Kind::Trigger},
                                       {"KnockDown_End", Kind::Trigger},
                                       {"StandUp", Kind::Trigger},
                                       {"Death", Kind::Bool},
                                       {"Pickup", Kind::Trigger},
                                       {"Falling", Kind::Bool},
                                       {"MovementSpeed", Kind::Float},
                                       {"JumpInProgress", Kind::Bool},
                                       {"JumpUp", Kind::Trigger},
                                       {"Crouch", Kind::Bool}};
// Shared names can differ in kind from the fighter's: Death and Defend are triggers here but bools
// there, so the two tables cannot be merged.
const Expected kPunkParameters[] = {
    {"Idle", Kind::Trigger},          {"MovementSpeed", Kind::Float},  {"Hit1", Kind::Trigger},
    {"Hit2", Kind::Trigger},          {"KnockDown_Up", Kind::Trigger}, {"KnockDown_Down", Kind::Trigger},
    {"KnockDown_End", Kind::Trigger}, {"StandUp", Kind::Trigger},      {"Death", Kind::Trigger},
    {"isDead", Kind::Bool},           {"Defend", Kind::Trigger},       {"GroundHit", Kind::Trigger}};

// Grounded attacks land only through the clip's Check4Hit, so each must call it exactly once.
const char* kFighterAttackStates[] = {"Punch1",       "Punch2",      "Punch3",    "Kick1",       "Kick2",
                                      "Kick3",        "LowPunch",    "LowKick",   "GroundPunch", "GroundKick",
                                      "RunningPunch", "RunningKick", "BatAttack", "KnifeAttack", "GunAttack"};
const char* kPunkAttackStates[] = {"Attack1", "Attack2", "Attack3"};

class UnitAnimationContentTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterAnimationTypes();
  }

  // Also requires that loading logged nothing at all. These checks are not fatal and the pointer
  // may come back null, so callers assert on it before use.
  std::shared_ptr<AnimatorController> Load(const std::string& path) {
    auto controller = platform::Resources::Load<AnimatorController>(path);
    EXPECT_TRUE(controller) << path;
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
    return controller;
  }

  // Looks the state up by the hash of its name and gives null if there is none. The result points
  // into the controller's own list, so the controller must outlive it.
  static const platform::AnimatorState* State(const AnimatorController& c, const std::string& name) {
    const int index = c.FindState(platform::Animator::StringToHash(name));
    return index < 0 ? nullptr : &c.states()[static_cast<size_t>(index)];
  }

  static void ExpectParameters(const AnimatorController& c, const Expected* begin, const Expected* end) {
    for (const Expected* e = begin; e != end; ++e) {
      const int index = c.FindParameter(platform::Animator::StringToHash(e->name));
      // A fatal check leaves this helper alone: the first missing parameter hides the ones after
      // it, but the calling test carries on.
      ASSERT_GE(index, 0) << c.resourcePath() << " lacks " << e->name;
      EXPECT_EQ(c.parameters()[static_cast<size_t>(index)].type, e->kind) << e->name;
    }
  }

  static void ExpectOneHitFrame(const AnimatorController& c, const char* const* begin, const char* const* end) {
    for (const char* const* name = begin; name != end; ++name) {
      const auto* state = State(c, *name);
      ASSERT_NE(state, nullptr) << *name;
      int hits = 0;
      for (const auto& e : state->clip->events()) hits += e.functionName == "Check4Hit" ? 1 : 0;
      // Zero events would make an attack that never lands, and two would let one swing check for a
      // hit twice.
      EXPECT_EQ(hits, 1) << *name;
    }
  }

  // Every state can be reached, every trigger is used by a transition, and every clip event names
  // an operation the driver offers.
  void ExpectWellFormed(const AnimatorController& c, const game::UnitAnimator& driver) {
    // The search starts from the default state and from the targets of any-state transitions,
    // which need no particular state to be left first.
    std::set<int> reached{c.defaultState()};
    std::set<int> usedParameters;
    for (const auto& t : c.anyStateTransitions()) {
      reached.insert(t.destination);
      for (const auto& cond : t.conditions) usedParameters.insert(cond.parameter);
    }
    // Repeats until a pass adds no state. For a chain A to B to C starting at A, the first pass
    // adds B, the second adds C, and the third adds nothing and ends the loop.
    for (bool grew = true; grew;) {
      grew = false;
      // Walks a copy, so states found in this pass are expanded in the next one.
      for (int s : std::set<int>(reached)) {
        for (const auto& t : c.states()[static_cast<size_t>(s)].transitions) {
          // The insert stands left of the || so that it runs even when grew is already true;
          // swapped round, later targets would be skipped.
          grew = reached.insert(t.destination).second || grew;
          // Conditions are gathered from reached states, so a trigger used just by an unreachable
          // state still counts as driving nothing.
          for (const auto& cond : t.conditions) usedParameters.insert(cond.parameter);
        }
      }
    }
    for (size_t i = 0; i < c.states().size(); ++i) {
      EXPECT_TRUE(reached.count(static_cast<int>(i)))
          << c.resourcePath() << ": " << c.states()[i].name << " is unreachable";
      for (const auto& e : c.states()[i].clip->events()) {
        EXPECT_TRUE(driver.HasHandler(e.functionName)) << c.states()[i].name << " calls " << e.functionName;
      }
    }
    for (size_t i = 0; i < c.parameters().size(); ++i) {
      // Bools and floats are exempt: a parameter of those kinds may go unused by transitions
      // without failing.
      if (c.parameters()[i].type != Kind::Trigger) continue;
      EXPECT_TRUE(usedParameters.count(static_cast<int>(i))) << c.parameters()[i].name << " drives nothing";
    }
  }
};

TEST_F(UnitAnimationContentTest, TheFighterControllerHasWhatTheFighterDriverAndCombatNeed) {
  auto controller = Load("Animations/Fighter/FighterController");
  ASSERT_TRUE(controller);
  ExpectParameters(*controller, std::begin(kFighterParameters), std::end(kFighterParameters));
  ExpectOneHitFrame(*controller, std::begin(kFighterAttackStates), std::end(kFighterAttackStates));
  // The driver is not attached to an object; it serves to answer which event names it has handlers
  // for.
  game::PlayerAnimator driver;
  ExpectWellFormed(*controller, driver);

  // Ready on leaving a state is kept to the running attacks, which nothing can interrupt.
  for (const auto& state : controller->states()) {
    bool notifies = false;
    for (const auto& b : state.behaviours) {
      const auto* functions = dynamic_cast<const game::StateMachineFunctions*>(b.get());
      // The cast gives null for other kinds of behaviour, and one flagged behaviour is enough to
      // mark the state.
      notifies = notifies || (functions && functions->NotifyAnimatorOnFinish);
    }
    // Compares both ways: a running attack without the flag fails, and so does any other state
    // that has it.
    EXPECT_EQ(notifies, state.name == "RunningPunch" || state.name == "RunningKick") << state.name;
  }
}

TEST_F(UnitAnimationContentTest, TheEnemyControllerHasWhatTheEnemyDriverNeeds) {
  auto controller = Load("Animations/Punk/PunkController");
  ASSERT_TRUE(controller);
  ExpectParameters(*controller, std::begin(kPunkParameters), std::end(kPunkParameters));
  ExpectOneHitFrame(*controller, std::begin(kPunkAttackStates), std::end(kPunkAttackStates));
  game::PunkAnimator driver;
  ExpectWellFormed(*controller, driver);
}

TEST_F(UnitAnimationContentTest, ThePosesReadAsTheMovesTheyShow) {
  auto fighter = Load("Animations/Fighter/FighterController");
  ASSERT_TRUE(fighter);
  using platform::Joint;
  // Samples the pose at the moment the attack checks for a hit, or at the start of the clip if it
  // has no such event. The state must exist, as the lookup is not checked.
  auto poseAtHit = [&](const char* stateName) {
    const auto* state = State(*fighter, stateName);
    for (const auto& e : state->clip->events()) {
      if (e.functionName == "Check4Hit") return state->clip->SamplePose(e.time);
    }
    return state->clip->SamplePose(0.0);
  };
  const auto jab = poseAtHit("Punch1");
  // The forearm's angle is added to the upper arm's to get where the forearm points, so 70 and 20
  // make a level 90. Sums from 80 to 100 pass.
  EXPECT_NEAR(jab[Joint::UpperArmFront] + jab[Joint::ForearmFront], 90.0f, 10.0f) << "the front arm reaches out level";
  const auto cross = poseAtHit("Punch2");
  EXPECT_NEAR(cross[Joint::UpperArmBack] + cross[Joint::ForearmBack], 90.0f, 10.0f) << "the back arm reaches out";
  const auto kick = poseAtHit("Kick1");
  EXPECT_GT(kick[Joint::ThighFront], 80.0f) << "the front leg comes up";
  // A bent knee is a negative shin angle, so a value above -10 means the leg is nearly straight.
  EXPECT_GT(kick[Joint::ShinFront], -10.0f) << "and straightens";
  const auto low = poseAtHit("LowKick");
  EXPECT_LT(low.bodyOffset.y, -0.3f) << "low attacks are thrown from a crouch";

  const auto lying = State(*fighter, "Lying")->clip->SamplePose(0.0);
  EXPECT_FLOAT_EQ(lying.bodyTilt, 90.0f);
  EXPECT_LT(lying.bodyOffset.y, -0.6f);
  // Sampled 10 s in, because the body must still be flat long after the fall.
  const auto dead = State(*fighter, "Death")->clip->SamplePose(10.0);
  EXPECT_FLOAT_EQ(dead.bodyTilt, 90.0f);
  const auto idle = State(*fighter, "Idle")->clip->SamplePose(0.3);
  EXPECT_LT(std::abs(idle.bodyTilt), 1.0f);
  EXPECT_GT(idle[Joint::ForearmFront], 60.0f) << "fists up in guard";
}

}  // namespace
