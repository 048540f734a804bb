/*
 * Drives PlayerAnimator and PunkAnimator through their shared UnitAnimator operations and watches
 * what comes out. An operation sets a parameter on the Animator, the following frames move the
 * controller between states, and clip events come back as messages to the Body, whose driver
 * passes them to a recorder on the root. Effects, flicker and pushes are observed on pools, the
 * figure's look and a rigid body instead. Drivers need Init before their operations reach named
 * parameters. Two plain tests at the end cover the easing functions and the UNITSTATE names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "TestRuntime.h"
#include "combat/MathUtilities.h"
#include "combat/PlayerAnimator.h"
#include "combat/PunkAnimator.h"
#include "combat/UNITSTATE.h"
#include "effects/ExplosionManager.h"
#include "effects/Pool.h"
#include "platform/animation/AnimationTestSupport.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/FigureLook.h"
#include "platform/resources/Prefab.h"

namespace app {
void RegisterAnimationTypes();
void RegisterEffectsTypes();
}  // namespace app

namespace {

using game::DIRECTION;
using game::PlayerAnimator;
using game::PunkAnimator;
using game::UnitAnimator;
using platform::Animator;
using platform::AnimatorController;
using platform::GameObject;
using platform::Vector3;
using testing_support::CallRecorder;

// Waits below are given in seconds and cut into steps of this length, so 0.2 s is about 12 frames.
constexpr float kFrame = 1.0f / 60.0f;

std::string StateName(const Animator& animator) {
  for (const auto& state : animator.controller()->states()) {
    if (state.nameHash == animator.GetCurrentStateInfo().nameHash) return state.name;
  }
  return "<none>";
}

// A unit laid out as the game builds one: the combat logic on the root, the animator and its
// driver on a "Body" child. The combat side is a recorder of the operations it is sent.
class UnitAnimatorTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterAnimationTypes();
  }

  // Fills the fixture's pointers as it builds, so a second call makes them refer to the new unit
  // while the old one stays in the scene. The driver is added last, when the animator it looks for
  // is already on the Body. Init is left to the caller, because one test needs the driver without
  // it.
  template <typename Driver>
  Driver& Unit(const std::string& controllerPath, const Vector3& position = Vector3(0.0f)) {
    root = &scene().CreateGameObject("Unit");
    root->transform().SetPosition(position);
    combat = &root->AddComponent<CallRecorder>(std::initializer_list<std::string>{"CheckForHit", "Ready"});
    body = &scene().CreateGameObject("Body", &root->transform());
    animator = &body->AddComponent<Animator>();
    auto controller = platform::Resources::Load<AnimatorController>(controllerPath);
    // An EXPECT and not an ASSERT: ASSERT returns without a value on failure, which a function
    // returning a reference cannot do.
    EXPECT_TRUE(controller) << controllerPath;
    animator->SetController(controller);
    animator->applyRootMotion = true;
    return body->AddComponent<Driver>();
  }

  // The combat pointer is a typed null because the recorder on the root stands in for the combat
  // side. The default gateway has no manager behind it, so tests that want effects call Init
  // themselves.
  PlayerAnimator& Fighter(const Vector3& position = Vector3(0.0f)) {
    auto& driver = Unit<PlayerAnimator>("Animations/Fighter/FighterController", position);
    driver.Init(static_cast<game::PlayerCombat*>(nullptr), game::ExplosionManagerGateway());
    return driver;
  }

  PunkAnimator& Punk() {
    auto& driver = Unit<PunkAnimator>("Animations/Punk/PunkController");
    driver.Init(static_cast<game::EnemyActions*>(nullptr), game::ExplosionManagerGateway());
    return driver;
  }

  GameObject* root = nullptr;
  GameObject* body = nullptr;
  Animator* animator = nullptr;
  CallRecorder* combat = nullptr;
};

TEST_F(UnitAnimatorTest, TheFighterOperationsSetTheFighterParameters) {
  PlayerAnimator& driver = Fighter();
  EXPECT_TRUE(driver.isplayer);
  EXPECT_EQ(driver.currentDirection, DIRECTION::Left);
  EXPECT_EQ(driver.animator, animator) << "found on the driver's own object";

  driver.Run(true);
  driver.JumpKickActive(true);
  driver.Falling(true);
  driver.MovementSpeed(2.5f);
  // The method is spelled with one "s", the animator parameter it sets with two.
  driver.JumpInProgres(true);
  driver.Crouch(true);
  driver.Defend(true);
  driver.Grounded(false);
  EXPECT_TRUE(animator->GetBool("Run"));
  EXPECT_TRUE(animator->GetBool("JumpKickActive"));
  EXPECT_TRUE(animator->GetBool("Falling"));
  EXPECT_FLOAT_EQ(animator->GetFloat("MovementSpeed"), 2.5f);
  EXPECT_TRUE(animator->GetBool("JumpInProgress"));
  EXPECT_TRUE(animator->GetBool("Crouch"));
  EXPECT_TRUE(animator->GetBool("Defend"));
  EXPECT_FALSE(driver.IsGrounded()) << "read back from the animator";

  driver.StopRun();
  driver.StopDefend();
  driver.Grounded(true);
  EXPECT_FALSE(animator->GetBool("Run"));
  EXPECT_FALSE(animator->GetBool("Defend"));
  EXPECT_TRUE(driver.IsGrounded());
  // DefendCrouch has no parameter of its own here: it raises the same Defend flag that StopDefend
  // cleared above.
  driver.DefendCrouch(true);
  EXPECT_TRUE(animator->GetBool("Defend"));

  driver.Die();
  EXPECT_TRUE(animator->GetBool("Death"));
  EXPECT_EQ(driver.crouchDefendAnimation, 0) << "no variant assigns it";
  // The message after << is evaluated only when the expectation fails, so front() is not reached
  // on an empty log.
  EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
}

TEST_F(UnitAnimatorTest, TriggersPlayTheirStates) {
  struct Case {
    const char* label;
    std::function<void(UnitAnimator&)> fire;
    const char* state;
  };
  const Case fighterCases[] = {
      {"Jump", [](UnitAnimator& d) { d.Jump(); }, "Jump"},
      {"KnockDownUp", [](UnitAnimator& d) { d.KnockDownUp(); }, "KnockDownUp"},
      {"Pickup", [](UnitAnimator& d) { d.Pickup(); }, "Pickup"},
      {"Die", [](UnitAnimator& d) { d.Die(); }, "Death"},
  };
  PlayerAnimator& fighter = Fighter();
  for (const auto& c : fighterCases) {
    // Each case starts again from Idle, so the state read after one frame comes from this trigger
    // and not from the case before.
    animator->Play("Idle");
    c.fire(fighter);
    Frames(1, kFrame);
    EXPECT_EQ(StateName(*animator), c.state) << c.label;
  }

  const Case punkCases[] = {
      {"Defend", [](UnitAnimator& d) { d.Defend(); }, "Defend"},
      {"KnockDownUp", [](UnitAnimator& d) { d.KnockDownUp(); }, "KnockDownUp"},
      {"GroundHit", [](UnitAnimator& d) { d.GroundHit(); }, "GroundHit"},
      {"Death", [](UnitAnimator& d) { d.Death(); }, "Death"},
  };
  // From here the fixture's animator is the punk's, so the fighter's cases have to be finished
  // first.
  PunkAnimator& punk = Punk();
  EXPECT_FALSE(punk.isplayer);
  for (const auto& c : punkCases) {
    animator->Play("Idle");
    c.fire(punk);
    Frames(1, kFrame);
    EXPECT_EQ(StateName(*animator), c.state) << c.label;
  }
  // The last case left the punk in Death. With the dead flag up, the Idle request must not bring
  // it out.
  punk.Dead(true);
  punk.Idle();
  Frames(1, kFrame);
  EXPECT_EQ(StateName(*animator), "Death") << "a dead enemy does not get up to idle";
  EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
}

TEST_F(UnitAnimatorTest, HitPicksOneOfTheTwoHitTriggersAtRandomNeverBoth) {
  PlayerAnimator& driver = Fighter();
  std::map<std::string, int> picked;
  // An even pick gives about 100 of each with a standard deviation near 7, so the floor of 70 lies
  // some four deviations away and chance alone hardly ever breaks it.
  for (int i = 0; i < 200; ++i) {
    animator->Play("Idle");
    driver.Hit();
    Frames(1, kFrame);
    const std::string first = StateName(*animator);
    // Had Hit set both triggers, the unused one would still be waiting and could change the state
    // in this second frame.
    Frames(1, kFrame);
    ASSERT_EQ(StateName(*animator), first) << "a second hit trigger was left set";
    ++picked[first];
  }
  // Checked before the lookups below, because operator[] on a map adds a missing name and would
  // raise the size.
  EXPECT_EQ(picked.size(), 2u);
  EXPECT_GT(picked["Hit1"], 70);
  EXPECT_GT(picked["Hit2"], 70);
}

TEST_F(UnitAnimatorTest, OperationsAddressIdZeroUntilInitAndForParametersTheVariantLacks) {
  // Built with Unit and not with Fighter, which would already have called Init.
  auto& driver = Unit<PlayerAnimator>("Animations/Fighter/FighterController");
  driver.Run(true);  // before Init: no ids yet
  EXPECT_FALSE(animator->GetBool("Run"));
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "SetBool ignored: the controller has no parameter id 0"));

  driver.Init(static_cast<game::PlayerCombat*>(nullptr), game::ExplosionManagerGateway());
  driver.Idle();  // an enemy-only parameter: the fighter never generated its id
  driver.Dead(true);
  EXPECT_EQ(driver.idleAnimation, 0);
  EXPECT_EQ(driver.isDeadAnimation, 0);
  // The one entry comes from Run before Init. Idle and Dead also address id 0 but add no further
  // line.
  EXPECT_EQ(log.Count("the controller has no parameter id 0"), 1) << "reported once per animator, not per call";
  Frames(1, kFrame);
  EXPECT_EQ(StateName(*animator), "Idle");

  driver.Run(true);
  EXPECT_TRUE(animator->GetBool("Run"));
}

TEST_F(UnitAnimatorTest, ClipHooksReachTheCombatLogicOfTheUnit) {
  PlayerAnimator& fighter = Fighter();
  animator->SetTrigger("Punch3");  // the uppercut lands at 0.22 s and ends early at 0.48 s
  // Stops just short of the hit frame at 0.22 s. The next wait ends at 0.25 s, past the hit but
  // before Ready at 0.48 s, and the last at 0.55 s, past both.
  Advance(0.2f, kFrame);
  EXPECT_TRUE(combat->calls.empty());
  Advance(0.05f, kFrame);
  EXPECT_EQ(combat->calls, (std::vector<std::string>{"CheckForHit"}));
  Advance(0.3f, kFrame);
  EXPECT_EQ(combat->calls, (std::vector<std::string>{"CheckForHit", "Ready"}));

  // Running attacks report Ready when their state ends, through StateMachineFunctions.
  combat->calls.clear();
  animator->SetTrigger("RunningPunch");
  // Long enough for the whole running attack, so the state has been left and the animator is back
  // in Idle when the calls are read.
  Advance(0.7f, kFrame);
  EXPECT_EQ(combat->calls, (std::vector<std::string>{"CheckForHit", "Ready"}));
  EXPECT_EQ(StateName(*animator), "Idle");
  (void)fighter;
}

TEST_F(UnitAnimatorTest, AnEnemyDriverForwardsHitFramesButNotReady) {
  Punk();
  animator->SetTrigger("Attack1");
  // Sent by hand so that the missing "Ready" in the recorder proves the enemy driver drops it, and
  // not that nobody sent it.
  body->SendMessage("Ready");  // what StateMachineFunctions would send
  Advance(0.6f, kFrame);
  EXPECT_EQ(combat->calls, (std::vector<std::string>{"CheckForHit"}));
}

TEST_F(UnitAnimatorTest, RootMotionMovesTheBodyForTheCombatLogicToTakeOver) {
  PlayerAnimator& fighter = Fighter();
  EXPECT_TRUE(fighter.CanApplyRootMotion());
  animator->SetTrigger("RunningPunch");  // lunges 0.6 units forward
  Advance(0.7f, kFrame);
  // The lunge shows up in the Body's local position, relative to the root. With only a recorder as
  // combat logic, nothing moves the offset over to the root, so the full 0.6 remains to be
  // measured.
  EXPECT_NEAR(body->transform().localPosition().x, 0.6f, 1e-3);
  animator->applyRootMotion = false;
  EXPECT_FALSE(fighter.CanApplyRootMotion());
}

TEST_F(UnitAnimatorTest, AKnockdownFliesFallsLiesAndGetsUp) {
  PlayerAnimator& fighter = Fighter();
  // The knockdown does not run through on its own: KnockDownDown, KnockDownEnd and StandUp each
  // release the next phase, and the waits between them leave time for the transition.
  fighter.KnockDownUp();
  Advance(0.2f, kFrame);
  EXPECT_EQ(StateName(*animator), "KnockDownUp");
  fighter.KnockDownDown();
  Advance(0.1f, kFrame);
  EXPECT_EQ(StateName(*animator), "KnockDownFall");
  fighter.KnockDownEnd();
  Advance(0.5f, kFrame);
  EXPECT_EQ(StateName(*animator), "Lying");
  EXPECT_NEAR(animator->CurrentPose().bodyTilt, 90.0f, 0.5f) << "flat on the back";
  fighter.StandUp();
  // At 0.5 s the 0.8 s stand-up is still playing; the further 0.45 s makes 0.95 s and takes it
  // past the end.
  Advance(0.5f, kFrame);
  EXPECT_EQ(StateName(*animator), "StandUp");
  Advance(0.45f, kFrame);  // the fighter's stand-up time is 0.8 s
  EXPECT_EQ(StateName(*animator), "Idle");
  EXPECT_NEAR(animator->CurrentPose().bodyTilt, 0.0f, 0.5f);
}

// One way of showing an effect, with the pool that must supply it and the world position where it
// must appear.
struct EffectCase {
  const char* label;
  std::function<void(UnitAnimator&)> show;
  const char* effect;
  Vector3 position;
};

TEST_F(UnitAnimatorTest, EffectsAppearAtTheirHeightsAboveTheUnitOrWhereTheyAreAsked) {
  app::RegisterEffectsTypes();
  GameObject& managerObject = scene().CreateGameObject("ExplosionManager");
  auto& manager = managerObject.AddComponent<game::ExplosionManager>();
  const char* names[] = {"HitSpark", "BlockFlash", "DustDown", "DustUp", "Blood"};
  for (const char* name : names) {
    GameObject& child = scene().CreateGameObject(std::string(name) + "Pool", &managerObject.transform());
    auto& pool = child.AddComponent<game::Pool>();
    pool.poolName = name;
    // Two copies per pool, so a call that switched on more than one would be noticed by the count.
    pool.pooledAmount = 2;
    pool.pooledObject =
        std::make_shared<platform::Prefab>("Test/Effect", "test-effect.json", nlohmann::json{{"name", name}});
  }
  // Comes after the loop because the pools need their names, sizes and prefabs before the manager
  // sets them up.
  manager.Init();

  auto& driver = Unit<PlayerAnimator>("Animations/Fighter/FighterController", Vector3(2.0f, 0.5f, -1.0f));
  driver.HitEffect = "HitSpark";
  driver.DefendEffect = "BlockFlash";
  driver.DustEffectLand = "DustDown";
  driver.DustEffectJump = "DustUp";
  driver.BloodEffect = "Blood";
  driver.ShowHitEffect();  // no gateway before Init: nothing to show it with
  for (const char* name : names) {
    for (const auto& copy : manager.FindExplosionPoolWith(name)->pooledObjects()) EXPECT_FALSE(copy->activeSelf());
  }
  driver.Init(static_cast<game::PlayerCombat*>(nullptr), game::ExplosionManagerGateway(&manager));

  // The unit's feet are at y = 0.5. The first four cases add a fixed height: 1.6 for a hit gives
  // 2.1, 1.3 for a block gives 1.8 and 0.13 for dust gives 0.63. The others name a point, and the
  // unit's own position plays no part.
  const EffectCase cases[] = {
      {"hit", [](UnitAnimator& d) { d.ShowHitEffect(); }, "HitSpark", {2.0f, 2.1f, -1.0f}},
      {"defend", [](UnitAnimator& d) { d.ShowDefendEffect(); }, "BlockFlash", {2.0f, 1.8f, -1.0f}},
      {"landing dust", [](UnitAnimator& d) { d.ShowDustEffectLand(); }, "DustDown", {2.0f, 0.63f, -1.0f}},
      {"jump dust", [](UnitAnimator& d) { d.ShowDustEffectJump(); }, "DustUp", {2.0f, 0.63f, -1.0f}},
      {"hit at a point",
       [](UnitAnimator& d) {
         d.ShowHitEffect({5, 1, 0});
       },
       "HitSpark",
       {5.0f, 1.0f, 0.0f}},
      {"blood at a point",
       [](UnitAnimator& d) {
         d.ShowBloodEffect({4, 1, 0});
       },
       "Blood",
       {4.0f, 1.0f, 0.0f}},
      {"block at a point",
       [](UnitAnimator& d) {
         d.ShowDefendEffect({3, 1, 0});
       },
       "BlockFlash",
       {3.0f, 1.0f, 0.0f}},
      {"any effect",
       [](UnitAnimator& d) {
         d.ShowEffect("Blood", {1, 2, 3});
       },
       "Blood",
       {1.0f, 2.0f, 3.0f}},
  };
  for (const auto& c : cases) {
    for (const char* name : names) {
      // Puts back what the previous case showed; otherwise its copy would be counted again below.
      for (const auto& copy : manager.FindExplosionPoolWith(name)->pooledObjects()) copy->SetActive(false);
    }
    c.show(driver);
    // Counted over all the pools, so an effect taken from the wrong one fails as well as a missing
    // or doubled one.
    int shown = 0;
    for (const char* name : names) {
      for (const auto& copy : manager.FindExplosionPoolWith(name)->pooledObjects()) {
        if (!copy->activeSelf()) continue;
        ++shown;
        EXPECT_EQ(std::string(name), c.effect) << c.label;
        const Vector3 at = copy->transform().position();
        EXPECT_NEAR(at.x, c.position.x, 1e-5) << c.label;
        EXPECT_NEAR(at.y, c.position.y, 1e-5) << c.label;
        EXPECT_NEAR(at.z, c.position.z, 1e-5) << c.label;
      }
    }
    EXPECT_EQ(shown, 1) << c.label;
  }
}

TEST_F(UnitAnimatorTest, FlickerBlinksTheFiguresFasterThenHidesThem) {
  PunkAnimator& punk = Punk();
  auto& look = body->AddComponent<platform::FigureLook>();
  body->SendMessage("FlickerCoroutine", 0.5f);  // as a clip event would
  Advance(0.45f, kFrame);
  EXPECT_TRUE(look.enabled()) << "waits before it starts";
  int hiddenFrames = 0;
  int switches = 0;
  bool last = look.enabled();
  for (int i = 0; i < 110; ++i) {  // about 1.8 s of blinking
    Frames(1, kFrame);
    // Hidden frames and changes are counted separately: a figure that was merely switched off
    // would score on the first and fail the second. The floors are loose because the blinking
    // speeds up and its exact frames are not fixed here.
    hiddenFrames += look.enabled() ? 0 : 1;
    switches += look.enabled() != last ? 1 : 0;
    last = look.enabled();
  }
  EXPECT_GT(hiddenFrames, 20);
  EXPECT_GT(switches, 10);
  Advance(0.5f, kFrame);
  EXPECT_FALSE(look.enabled()) << "hidden at the end";
  // A second look half a second later makes sure the blinking has ended and does not switch the
  // figure on again.
  Advance(0.5f, kFrame);
  EXPECT_FALSE(look.enabled());

  punk.EnableRenders();  // taken again from the pool
  EXPECT_TRUE(look.enabled());
}

TEST_F(UnitAnimatorTest, AddForcePushesTheParentBodyAlongTheFacingAndFades) {
  PlayerAnimator& fighter = Fighter();
  auto& rb = root->AddComponent<platform::Rigidbody>();
  // Without this, gravity would change velocity.y and the check for a purely horizontal push would
  // fail.
  rb.useGravity = false;
  fighter.SetDirection(DIRECTION::Right);
  body->SendMessage("AddForceCoroutine", 6);  // a whole number from a clip event
  Frames(1, 0.02f);                           // the first step after it started
  // The push starts from 6 and has already faded a little after one step, hence the range from 4
  // to 6.
  EXPECT_GT(rb.velocity.x, 4.0f);
  EXPECT_LT(rb.velocity.x, 6.0f);
  EXPECT_FLOAT_EQ(rb.velocity.y, 0.0f);
  Frames(8, 0.02f);  // 8 steps of 0.02 s take t past 1
  // A body keeps its last velocity without a push, so it is zeroed here; any value found
  // afterwards would have been written by a coroutine still running.
  rb.velocity = Vector3(0.0f);
  Frames(2, 0.02f);
  EXPECT_FLOAT_EQ(rb.velocity.x, 0.0f) << "the push has ended";

  fighter.SetDirection(DIRECTION::Left);
  // Started directly this time, with a float and no message, and facing left so that the sign must
  // turn.
  fighter.StartCoroutine(fighter.AddForceCoroutine(3.0f));
  Frames(1, 0.02f);
  EXPECT_LT(rb.velocity.x, 0.0f);
}

TEST(UnitMathUtilitiesTest, SinerpEasesOutCoserpEasesInBothNeverBelowTheStart) {
  struct Case {
    float value, sinerp, coserp;
  };
  // Halfway, sin(45°) = 0.7071 and 1 - cos(45°) = 0.2929 of the distance from 10 to 20 are
  // covered. At -0.5 the sine is negative and Sinerp holds the start, while the cosine is even and
  // Coserp gives the same as at +0.5.
  const Case cases[] = {{0.0f, 10.0f, 10.0f},
                        {0.5f, 10.0f + 10.0f * 0.70710678f, 10.0f + 10.0f * 0.29289322f},
                        {1.0f, 20.0f, 20.0f},
                        {-0.5f, 10.0f, 10.0f + 10.0f * 0.29289322f}};
  for (const auto& c : cases) {
    EXPECT_NEAR(game::MathUtilities::Sinerp(10.0f, 20.0f, c.value), c.sinerp, 1e-4) << c.value;
    EXPECT_NEAR(game::MathUtilities::Coserp(10.0f, 20.0f, c.value), c.coserp, 1e-4) << c.value;
  }
}

TEST(UnitStateTest, TwentyTwoStatesWithTheirOwnNames) {
  for (int i = 0; i < game::kUnitStateCount; ++i) {
    const auto state = static_cast<game::UNITSTATE>(i);
    // The lookup returns an optional, so a state whose name is not recognised fails here just like
    // two states sharing one name.
    EXPECT_EQ(game::UnitStateFromName(game::UnitStateName(state)), state);
  }
  // The numbers themselves are pinned: inserting or reordering a state above these would shift
  // them even though the round trip still passed.
  EXPECT_EQ(static_cast<int>(game::UNITSTATE::KNOCKDOWNGROUNDED), 15);
  EXPECT_EQ(static_cast<int>(game::UNITSTATE::CROUCH), 21);
  EXPECT_FALSE(game::UnitStateFromName("jumpkick").has_value()) << "names are case-sensitive";
}

}  // namespace
