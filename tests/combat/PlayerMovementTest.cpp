/*
 * Feeds keys, stick directions, joypad axes and screen touches through the input manager and
 * checks how the fighter's body, state and animator answer. Input read in one frame reaches the
 * body in the next physics step, so most checks come a step or two after a key changes. The main
 * fixture builds a complete fighter on flat ground and lets it settle before a test begins. Two
 * smaller fixtures cover a fighter with parts left out and fighters loaded from JSON. The input
 * source is chosen either through the static deviceInputType before Init or directly on the
 * manager's inputType.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "CombatFixture.h"
#include "combat/InputManager.h"
#include "combat/PlayerAnimator.h"
#include "combat/PlayerMovement.h"
#include "combat/UnitState.h"
#include "platform/Layers.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/input/Input.h"
#include "platform/input/InputNames.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ContentFixture.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/AudioPlayer.h"

namespace app {
// Declared by hand, so these names must match their definitions or the test will not link.
void RegisterAnimationTypes();
void RegisterAudioTypes();
void RegisterPhysicsTypes();
void RegisterSoundTypes();
}  // namespace app

namespace {

using game::DIRECTION;
using game::InputManager;
using game::PlayerMovement;
using game::UNITSTATE;
using platform::GameObject;
using platform::Input;
using platform::KeyCode;
using platform::Vector2;
using platform::Vector3;

constexpr float kStep = 0.02f;  // one physics step per frame

// A fighter on a street: ground, a body with a capsule, the shipped fighter controller, and the
// shipped input manager with a keyboard.
class PlayerMovementTest : public combat_testing::CombatTest {
 protected:
  // Order matters here: component types are registered before the prefab is loaded, and the device
  // type is set before Init. A failed ASSERT in SetUp makes the test body be skipped, so tests can
  // use the pointers below without checking them.
  void SetUp() override {
    CombatTest::SetUp();
    app::RegisterAnimationTypes();
    app::RegisterPhysicsTypes();
    InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;

    auto inputPrefab = platform::Resources::LoadPrefab("InputManager");
    ASSERT_NE(inputPrefab, nullptr);
    input = scene().Instantiate(*inputPrefab)->GetComponent<InputManager>();
    input->Init(input);

    // Centred half a unit down and one unit high, so the walking surface is at y = 0.
    AddBlock("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(200.0f, 1.0f, 40.0f));

    fighter = &scene().CreateGameObject("Fighter");
    fighter->SetLayer(platform::Layers::Player);
    body = &fighter->AddComponent<platform::Rigidbody>();
    // Keeps collisions from tipping the capsule over; turning is left to the movement code.
    body->freezeRotation = true;
    auto& capsule = fighter->AddComponent<platform::CapsuleCollider>();
    // Half the height of 1.8, which puts the capsule's lowest point at the fighter's origin. A
    // standing fighter therefore has y = 0.
    capsule.center = Vector3(0.0f, 0.9f, 0.0f);
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    unitState = &fighter->AddComponent<game::UnitState>();
    // Added before the figure below exists, so it can find its animation driver no earlier than
    // the first frames.
    movement = &fighter->AddComponent<PlayerMovement>();

    GameObject& figure = scene().CreateGameObject("Body", &fighter->transform());
    animator = &figure.AddComponent<platform::Animator>();
    auto controller = platform::Resources::Load<platform::AnimatorController>("Animations/Fighter/FighterController");
    ASSERT_NE(controller, nullptr);
    animator->SetController(controller);
    figure.AddComponent<game::PlayerAnimator>().GenerateAnimatorHashes();
    // Gives the components their first frames and the body time to rest on the ground, which the
    // jump and walk tests rely on.
    Steps(5);
  }

  // 50 steps are one second, so after Steps(50) a speed can be read straight off as a distance.
  void Steps(int n) { Frames(n, kStep); }
  void Hold(KeyCode key) { Input::SetKey(key, true); }
  void Let(KeyCode key) { Input::SetKey(key, false); }
  // The key is down for one frame. Its release is not seen until another frame runs, so callers
  // follow with Steps when the release matters.
  void Tap(KeyCode key) {
    Hold(key);
    Steps(1);
    Let(key);
  }
  // The stick, as the on-screen joystick sends it each frame.
  void Stick(const Vector2& dir, int steps, bool doubleTap = false) {
    // The end of the loop does not centre the stick. A test that wants it let go sends a zero
    // direction for a step.
    for (int i = 0; i < steps; ++i) {
      InputManager::DirectionEvent(dir, doubleTap);
      Steps(1);
    }
  }
  UNITSTATE state() const { return unitState->currentState(); }
  Vector3 velocity() const { return body->velocity; }
  // Angle of the forward vector from +z: 0 when the fighter faces right, and pi or -pi when it
  // faces left. Either sign may come out at the half turn, hence the fabs in the tests.
  float yaw() const {
    const Vector3 f = fighter->transform().forward();
    return std::atan2(f.x, f.z);
  }

  InputManager* input = nullptr;
  GameObject* fighter = nullptr;
  platform::Rigidbody* body = nullptr;
  game::UnitState* unitState = nullptr;
  PlayerMovement* movement = nullptr;
  platform::Animator* animator = nullptr;
};

// Looks at the state SetUp leaves behind: the references are filled in by the component itself,
// not by the fixture.
TEST_F(PlayerMovementTest, FindsItsPartsAndStandsOnTheGround) {
  EXPECT_NE(movement->unitAnimator.get(), nullptr);
  EXPECT_EQ(movement->rb, body);
  EXPECT_EQ(movement->playerState, unitState);
  EXPECT_NE(movement->capsule, nullptr);
  EXPECT_TRUE(movement->IsGrounded());
  EXPECT_TRUE(animator->GetBool("isGrounded"));
  EXPECT_FALSE(log.Contains(platform::Log::Level::Error, ""));
}

TEST_F(PlayerMovementTest, ArrowKeysWalkAlongTheStageAndTurnTheFighter) {
  Hold(KeyCode::RightArrow);
  Steps(50);
  EXPECT_FLOAT_EQ(velocity().x, 3.0f);
  // One second at 3 units per second; the margin covers the step lost before the first key press
  // takes effect.
  EXPECT_NEAR(fighter->transform().position().x, 3.0f, 0.1f);
  EXPECT_EQ(state(), UNITSTATE::IDLE) << "the fighter walks in IDLE";
  EXPECT_EQ(movement->currentDirection, DIRECTION::Right);
  EXPECT_EQ(movement->unitAnimator->currentDirection, DIRECTION::Right);
  EXPECT_NEAR(animator->GetFloat("MovementSpeed"), 3.0f, 0.05f);
  EXPECT_NEAR(yaw(), 0.0f, 1e-4f);

  Let(KeyCode::RightArrow);
  // One step for the release to be read, one for the body to stop. It stops dead, with no sliding.
  Steps(2);
  EXPECT_EQ(velocity().x, 0.0f);
  EXPECT_EQ(animator->GetFloat("MovementSpeed"), 0.0f);

  // Turning round goes at the ground turn rate, 15 rad/s. (Keys are read after each frame's
  // physics step, so what a frame's keys say moves the fighter from the next step on.)
  Hold(KeyCode::LeftArrow);
  // The first of these frames only reads the key, so a single turning step has run: 15 * 0.02 =
  // 0.3 rad.
  Steps(2);
  EXPECT_NEAR(std::fabs(yaw()), 15.0f * kStep, 1e-4f);
  // Sixteen turning steps could cover 4.8 rad, more than half a turn, so this also checks that the
  // turn stops at pi and does not overshoot.
  Steps(15);
  EXPECT_NEAR(std::fabs(yaw()), platform::math::kPi, 1e-4f);
  EXPECT_FLOAT_EQ(velocity().x, -3.0f);
}

// A key's Up walks in depth at the full depth speed, a diagonal of two keys at the stick's length.
// The Crouch key crouches while held; letting go of it stands the fighter up, also while walking,
// so no low attack comes out of a fighter on the move.
TEST_F(PlayerMovementTest, KeysWalkInDepthAndTheCrouchKeyHoldsTheCrouch) {
  Hold(KeyCode::UpArrow);
  Steps(10);
  // Up on the keyboard must mean depth and not jump, unlike a stick pushed above yValueToJump.
  EXPECT_FALSE(movement->jumpInProgress);
  EXPECT_FLOAT_EQ(velocity().z, 1.5f);
  Hold(KeyCode::RightArrow);
  Steps(2);
  // The diagonal is scaled to length 1 before the speeds are applied, giving about 2.12 along the
  // stage and 1.06 in depth.
  EXPECT_NEAR(velocity().x, 3.0f / std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(velocity().z, 1.5f / std::sqrt(2.0f), 1e-4f);
  Let(KeyCode::UpArrow);

  Hold(KeyCode::B);
  Steps(2);
  EXPECT_EQ(state(), UNITSTATE::CROUCH);
  // The right arrow is still held, so it is the crouch that stops the fighter, and the walk
  // resumes below without a new press.
  EXPECT_EQ(velocity().x, 0.0f);
  EXPECT_TRUE(animator->GetBool("Crouch"));
  Let(KeyCode::B);
  Steps(2);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
  EXPECT_FLOAT_EQ(velocity().x, 3.0f);
  EXPECT_FALSE(animator->GetBool("Crouch"));
}

TEST_F(PlayerMovementTest, DoubleTapRunsAndOnlyTheStickComingHomeStopsTheRun) {
  Tap(KeyCode::RightArrow);
  Steps(9);  // the second press comes 0.2 s after the first
  // A different key from the first press, but the same direction: the double tap is matched by
  // direction and not by key.
  Hold(KeyCode::D);
  Steps(10);
  EXPECT_EQ(state(), UNITSTATE::RUN);
  EXPECT_FLOAT_EQ(velocity().x, 6.0f);
  EXPECT_TRUE(animator->GetBool("Run"));
  Let(KeyCode::D);
  Steps(2);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
  EXPECT_FALSE(animator->GetBool("Run"));

  // A full second apart, so that the presses above cannot pair with the next one.
  Steps(50);
  Tap(KeyCode::RightArrow);
  // With the tap's own step that makes 20 steps, or 0.4 s, too long for a double tap.
  Steps(19);  // 0.4 s: two walks, no run
  Hold(KeyCode::RightArrow);
  Steps(5);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
  EXPECT_FLOAT_EQ(velocity().x, 3.0f);
}

TEST_F(PlayerMovementTest, RunActionOnAnyButtonStateRunsUntilTheStickIsReleased) {
  Hold(KeyCode::LeftArrow);
  // The fighter has to be walking already, since the run action adds speed to a held direction.
  Steps(3);
  Tap(KeyCode::LeftShift);  // press and release both say run
  Steps(5);
  EXPECT_EQ(state(), UNITSTATE::RUN);
  EXPECT_FLOAT_EQ(velocity().x, -6.0f);
  // Shift was let go long before this; the run lasts as long as the direction does.
  Let(KeyCode::LeftArrow);
  Steps(2);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
  EXPECT_EQ(velocity().x, 0.0f);
}

TEST_F(PlayerMovementTest, JumpTakesOffStraightUpThenAirControlBuildsToItsCapAndLandingEndsIt) {
  app::RegisterAudioTypes();
  app::RegisterSoundTypes();
  auto audioPrefab = platform::Resources::LoadPrefab("AudioPlayer");
  ASSERT_NE(audioPrefab, nullptr);
  scene().Instantiate(*audioPrefab)->GetComponent<game::AudioPlayer>()->Init();
  auto* sounds = platform::Audio::recording();
  ASSERT_NE(sounds, nullptr);
  // Set after the fixture's first frames, so the names have to be read when the sound plays and
  // not kept from start-up.
  movement->jumpUpVoice = "JumpUp";
  movement->jumpLandVoice = "JumpLand";

  Hold(KeyCode::RightArrow);
  Steps(10);
  ASSERT_FLOAT_EQ(velocity().x, 3.0f);
  Tap(KeyCode::Space);
  // Tap's own frame ran its physics before the key was read, so the jump is still pending until
  // this step.
  Steps(1);  // the take-off step
  EXPECT_EQ(state(), UNITSTATE::JUMPING);
  EXPECT_TRUE(movement->jumpInProgress);
  EXPECT_TRUE(animator->GetBool("JumpInProgress"));
  // The take-off step set (0, 8, 0); the body has since had one step of gravity.
  EXPECT_EQ(velocity().x, 0.0f);
  // The margin leaves room for one step of gravity, about 0.2 at 9.81 per second squared.
  EXPECT_NEAR(velocity().y, 8.0f, 0.25f);
  EXPECT_FALSE(movement->IsGrounded());
  EXPECT_EQ(sounds->PlayCount("Audio/Jump"), 1);

  // Air control: at most AirMaxSpeed * AirAcceleration per second, capped at AirMaxSpeed.
  float previous = velocity().x;
  // The gain per step is at most 3 * 3 * 0.02 = 0.18, so reaching 3 takes 17 steps and 25 are
  // enough while the fighter is still in the air.
  for (int i = 0; i < 25; ++i) {
    Steps(1);
    // The limits hold for the flight alone; on the ground a walk takes its full speed at once.
    if (movement->jumpInProgress) {
      EXPECT_LE(velocity().x - previous, 3.0f * 3.0f * kStep + 1e-5f);
      EXPECT_LE(velocity().x, 3.0f);
    }
    previous = velocity().x;
  }
  EXPECT_FLOAT_EQ(velocity().x, 3.0f);
  EXPECT_EQ(velocity().z, 0.0f);

  // A second press in the air does nothing.
  Tap(KeyCode::Space);
  // A press accepted in the air would stay pending here and fire as a second jump.
  EXPECT_FALSE(movement->jumpNextFixedUpdate);

  // Released before landing, so the fighter comes down into a standing IDLE.
  Let(KeyCode::RightArrow);
  // Bounded at 4 s, so a missed landing fails the check below instead of hanging the test.
  for (int i = 0; i < 200 && movement->jumpInProgress; ++i) Steps(1);
  EXPECT_FALSE(movement->jumpInProgress);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
  EXPECT_GT(movement->landTime, 0.0f);
  EXPECT_FALSE(animator->GetBool("JumpInProgress"));
  EXPECT_FALSE(animator->GetBool("Falling"));
  EXPECT_NEAR(fighter->transform().position().y, 0.0f, 0.05f);
  EXPECT_EQ(sounds->PlayCount("Audio/Footstep"), 1);
  EXPECT_EQ(sounds->PlayCount("Audio/Land"), 1);
}

TEST_F(PlayerMovementTest, DepthSteeringInTheAirOnlyWhenAllowed) {
  input->inputType = game::INPUTTYPE::TOUCHSCREEN;  // the stick, not the keyboard
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    movement->AllowDepthJumping = allowed;
    // Raises the action directly, without a key, because the source is now the touch screen.
    InputManager::onInputEvent.Raise("Jump", game::BUTTONSTATE::PRESS, game::ResponseCallback{});
    Stick(Vector2(0.0f, -0.5f), 5);
    ASSERT_TRUE(movement->jumpInProgress);
    // Half a stick at the depth speed of 1.5 gives -0.75, or nothing when depth is locked.
    EXPECT_FLOAT_EQ(velocity().z, allowed ? -0.75f : 0.0f);
    // The same fighter is used for both cases, so it has to come home and land before the next
    // jump.
    Stick(Vector2(0.0f), 1);
    for (int i = 0; i < 200 && movement->jumpInProgress; ++i) Steps(1);
  }
}

TEST_F(PlayerMovementTest, StickAboveTheJumpThresholdJumpsButNeverWhileAlreadyJumping) {
  input->inputType = game::INPUTTYPE::TOUCHSCREEN;
  movement->yValueToJump = 0.5f;
  // The body has not moved, so a ground check alone would allow the jump. The state must refuse
  // it, for the stick and for the button alike.
  unitState->SetState(UNITSTATE::JUMPING);  // still touching the ground
  InputManager::DirectionEvent(Vector2(0.0f, 0.9f), false);
  InputManager::onInputEvent.Raise("Jump", game::BUTTONSTATE::PRESS, game::ResponseCallback{});
  EXPECT_FALSE(movement->jumpNextFixedUpdate);

  unitState->SetState(UNITSTATE::IDLE);
  InputManager::DirectionEvent(Vector2(0.0f, 0.4f), false);
  EXPECT_FALSE(movement->jumpNextFixedUpdate) << "below the threshold";
  InputManager::DirectionEvent(Vector2(0.0f, 0.9f), false);
  // The event just sets the flag; the jump itself waits for the physics step below.
  EXPECT_TRUE(movement->jumpNextFixedUpdate);
  Steps(1);
  EXPECT_TRUE(movement->jumpInProgress);
  EXPECT_EQ(state(), UNITSTATE::JUMPING);
}

// The ground or the depth movement must not register as an obstacle ahead. Axis values scale the
// speeds: 0.8 * 3 = 2.4 and -0.6 * 1.5 = -0.9, which moves the fighter about 0.45 in depth over
// the half second.
TEST_F(PlayerMovementTest, WalkingTowardsTheCameraIsNotMistakenForAWall) {
  input->inputType = game::INPUTTYPE::JOYPAD;
  Input::SetAxis(platform::axes::kHorizontal, 0.8f);
  Input::SetAxis(platform::axes::kVertical, -0.6f);
  Steps(25);
  EXPECT_FALSE(movement->WallInFront());
  EXPECT_NEAR(velocity().x, 2.4f, 1e-4f);
  EXPECT_NEAR(velocity().z, -0.9f, 1e-4f) << "down the screen is towards -z";
  EXPECT_LT(fighter->transform().position().z, -0.3f);
}

TEST_F(PlayerMovementTest, CrouchStopsTheFighterAndASidewaysStickWalksOutOfIt) {
  input->inputType = game::INPUTTYPE::TOUCHSCREEN;
  Stick(Vector2(0.6f, 0.0f), 5);
  // Goes straight from walking to full down without passing the centre, so the crouch itself has
  // to clear the speed.
  Stick(Vector2(0.0f, -1.0f), 3);
  EXPECT_EQ(state(), UNITSTATE::CROUCH);
  EXPECT_EQ(velocity().x, 0.0f);
  EXPECT_TRUE(animator->GetBool("Crouch"));

  // State and animation part ways here: the animator's flag drops at once, while the state stays
  // CROUCH until the stick is centred.
  Stick(Vector2(1.0f, 0.0f), 5);
  EXPECT_EQ(state(), UNITSTATE::CROUCH) << "walks on without leaving the crouch state";
  EXPECT_FLOAT_EQ(velocity().x, 3.0f);
  EXPECT_FALSE(animator->GetBool("Crouch"));

  Stick(Vector2(0.0f), 1);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
}

TEST_F(PlayerMovementTest, DefendingFreezesMovementAndTurning) {
  Hold(KeyCode::RightArrow);
  Steps(20);
  unitState->SetState(UNITSTATE::DEFEND);
  // Cleared by hand, so any speed seen later must have come from the movement code.
  body->velocity = Vector3(0.0f);
  Let(KeyCode::RightArrow);
  Hold(KeyCode::LeftArrow);
  const float facing = yaw();
  Steps(10);
  EXPECT_EQ(velocity().x, 0.0f);
  // An exact match, since even one turning step of 0.3 rad would be wrong.
  EXPECT_EQ(yaw(), facing);
  EXPECT_EQ(state(), UNITSTATE::DEFEND);
}

TEST_F(PlayerMovementTest, StatesOutsideTheListIgnoreInputEntirely) {
  unitState->SetState(UNITSTATE::PUNCH);
  Hold(KeyCode::RightArrow);
  Tap(KeyCode::Space);
  Steps(5);
  EXPECT_EQ(state(), UNITSTATE::PUNCH);
  EXPECT_FALSE(movement->jumpNextFixedUpdate);
  // The direction is not even stored, so a key pressed during a punch leaves no stale value
  // behind.
  EXPECT_EQ(movement->inputDirection, Vector2(0.0f));
  EXPECT_EQ(velocity().x, 0.0f);
}

TEST_F(PlayerMovementTest, AWallAheadStopsTheWalkAndReturnsToIdle) {
  // One unit thick around x = 2, so its near face is at 1.5. The capsule's radius of 0.3 stops the
  // fighter at about 1.2, and the lower bound of 0.5 shows that it did walk up to the wall.
  AddBlock("Wall", Vector3(2.0f, 1.0f, 0.0f), Vector3(1.0f, 2.0f, 40.0f));
  Hold(KeyCode::RightArrow);
  // Two seconds would carry it 6 units without the wall.
  Steps(100);
  EXPECT_LT(fighter->transform().position().x, 1.5f - 0.3f + 0.05f);
  EXPECT_GT(fighter->transform().position().x, 0.5f);
  EXPECT_EQ(velocity().x, 0.0f);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
  Let(KeyCode::RightArrow);
  Hold(KeyCode::LeftArrow);
  Steps(5);
  EXPECT_FLOAT_EQ(velocity().x, -3.0f) << "walking away from the wall is free";
}

TEST_F(PlayerMovementTest, DeathStopsTheBodyForGood) {
  Hold(KeyCode::RightArrow);
  Steps(10);
  movement->Death();
  EXPECT_EQ(velocity(), Vector3(0.0f));
  // The arrow is still held too, so neither walking nor jumping may move the body after Death.
  Tap(KeyCode::Space);
  Steps(10);
  EXPECT_FALSE(movement->jumpInProgress);
  EXPECT_EQ(velocity().x, 0.0f);
}

TEST_F(PlayerMovementTest, SetDirectionTurnsTheFighterAndItsAnimationDriver) {
  movement->SetDirection(DIRECTION::Left);
  EXPECT_EQ(movement->currentDirection, DIRECTION::Left);
  EXPECT_EQ(movement->unitAnimator->currentDirection, DIRECTION::Left);
  // 20 steps at 0.3 rad exceed the half turn, with no key held: the turn follows the direction
  // that was set, not the input.
  Steps(20);
  EXPECT_NEAR(std::fabs(yaw()), platform::math::kPi, 1e-4f);
}

TEST_F(PlayerMovementTest, OnScreenStickWalksRunsOnADoubleTapAndStopsWhenLetGo) {
  // The touch panel's content names its components by these strings, so they must be registered
  // before it is loaded.
  platform::ComponentRegistry::Register<platform::Canvas>("Canvas");
  platform::ComponentRegistry::Register<platform::RectTransform>("RectTransform");
  platform::ComponentRegistry::Register<platform::Image>("Image");
  platform::Canvas::SetScreenSize(Vector2(1280.0f, 720.0f));
  InputManager::deviceInputType = game::INPUTTYPE::TOUCHSCREEN;
  // SetUp already initialised the manager for the keyboard; it has to run again to take up the new
  // device type.
  input->Init(input);
  GameObject& hud = scene().CreateGameObject("HUD");
  hud.AddComponent<platform::Canvas>();
  auto panelPrefab = platform::Resources::LoadPrefab("Input/TouchControls");
  ASSERT_NE(panelPrefab, nullptr);
  GameObject* panel = scene().Instantiate(*panelPrefab, Vector3(0.0f), platform::math::Identity(), &hud.transform());
  ASSERT_NE(panel, nullptr);
  const Vector2 centre =
      panel->transform().Find("Joystick")->gameObject().GetComponent<platform::RectTransform>()->rect().center();
  Steps(20);

  // Touch positions are given relative to the joystick's centre, and 75 to the right is enough for
  // full walking speed.
  Input::SetPointer(centre + Vector2(75.0f, 0.0f), true);
  Steps(4);
  EXPECT_FLOAT_EQ(velocity().x, 3.0f);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
  Input::SetPointer(centre + Vector2(75.0f, 0.0f), false);
  Steps(1);

  // Touch again 0.1 s after the first touch: a double tap, and the drag that follows runs.
  Input::SetPointer(centre + Vector2(10.0f, 0.0f), true);
  Steps(1);
  Input::MovePointer(centre + Vector2(75.0f, 0.0f));
  Steps(5);
  EXPECT_EQ(state(), UNITSTATE::RUN);
  EXPECT_FLOAT_EQ(velocity().x, 6.0f);

  Input::SetPointer(centre + Vector2(75.0f, 0.0f), false);
  Steps(3);
  EXPECT_EQ(velocity().x, 0.0f);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
  const float stoppedAt = fighter->transform().position().x;
  Steps(30);
  // The run must not come back and the body must not drift once the finger is up.
  EXPECT_FLOAT_EQ(fighter->transform().position().x, stoppedAt);
}

// Uses the base fixture directly, because PlayerMovementTest would supply the parts this case
// leaves out.
class PlayerMovementPartsTest : public combat_testing::CombatTest {};

// Body and capsule are both missing, but the log names the Rigidbody and stops there. Input and
// frames must still pass without touching the null parts, and IsGrounded answers false.
TEST_F(PlayerMovementPartsTest, TheFirstMissingPartIsReportedAndNothingBreaks) {
  GameObject& fighter = scene().CreateGameObject("Rookie");
  GameObject& figure = scene().CreateGameObject("Body", &fighter.transform());
  figure.AddComponent<game::PlayerAnimator>();
  auto& movement = fighter.AddComponent<PlayerMovement>();
  fighter.AddComponent<game::UnitState>();
  Frames(3, kStep);
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "No Rigidbody component found on Rookie"));
  EXPECT_FALSE(log.Contains("No Capsule Collider found on"));
  InputManager::DirectionEvent(Vector2(1.0f, 0.0f), true);
  Frames(3, kStep);
  EXPECT_FALSE(movement.IsGrounded());
}

// Fighters here are built from JSON that the test writes itself, so the component types must be
// registered before a prefab is loaded.
class PlayerMovementContentTest : public testing_support::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    app::RegisterCombatTypes();
    app::RegisterAnimationTypes();
    app::RegisterPhysicsTypes();
    platform::Runtime::RunResetHooks();
  }
};

TEST_F(PlayerMovementContentTest, AuthoredTuningLayersAndStatesLoad) {
  // Values differ from the defaults where they are checked, so a field that was never read would
  // show. ZSpeed is left out on purpose to check the opposite.
  Write("Characters/Rookie.json", R"({
    "name": "Rookie",
    "components": [
      {"type": "Rigidbody"}, {"type": "UnitState"},
      {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8},
      {"type": "PlayerMovement", "walkSpeed": 2.5, "runSpeed": 5, "JumpForce": 7, "AllowDepthJumping": true,
       "CollisionLayer": ["Environment", "DestroyableObject"], "yValueToJump": 0.9, "yValueToCrouch": -0.9,
       "jumpUpVoice": "JumpUp", "MovementStates": ["IDLE", "RUN", "JUMPING"], "unitAnimator": "Body"}
    ],
    "children": [{"name": "Body", "components": [{"type": "PlayerAnimator"}]}]
  })");
  auto prefab = platform::Resources::LoadPrefab("Characters/Rookie");
  ASSERT_NE(prefab, nullptr);
  GameObject* rookie = scene().Instantiate(*prefab);
  ASSERT_NE(rookie, nullptr);
  auto* movement = rookie->GetComponent<PlayerMovement>();
  EXPECT_FLOAT_EQ(movement->walkSpeed, 2.5f);
  EXPECT_FLOAT_EQ(movement->ZSpeed, 1.5f) << "unwritten fields keep their defaults";
  EXPECT_TRUE(movement->AllowDepthJumping);
  EXPECT_EQ(movement->CollisionLayer, platform::Layers::GetMask({"Environment", "DestroyableObject"}));
  EXPECT_EQ(movement->MovementStates, (std::vector<UNITSTATE>{UNITSTATE::IDLE, UNITSTATE::RUN, UNITSTATE::JUMPING}));
  // Content names a child object, and the loader must turn that name into the animation driver on
  // it.
  EXPECT_EQ(movement->unitAnimator.get(),
            rookie->transform().Find("Body")->gameObject().GetComponent<game::UnitAnimator>());
  // Missing parts are looked for once frames run, so the log is checked after them.
  Frames(2, kStep);
  EXPECT_FALSE(log.Contains(platform::Log::Level::Error, "No "));
}

TEST_F(PlayerMovementContentTest, UnknownLayerOrStateNamesAreReportedWithTheirPlace) {
  // The misspelling is the test data; correcting it would make the prefab load and the test fail.
  Write("Characters/Typo.json", R"({"name": "Typo", "components": [
      {"type": "PlayerMovement", "CollisionLayer": ["Enviroment"]}]})");
  Write("Characters/Typo2.json", R"({"name": "Typo2", "components": [
      {"type": "PlayerMovement", "MovementStates": ["IDLE", "FLYING"]}]})");
  for (const char* path : {"Characters/Typo", "Characters/Typo2"}) {
    auto prefab = platform::Resources::LoadPrefab(path);
    ASSERT_NE(prefab, nullptr);
    // The files parse and load as prefabs; the bad names are caught on instantiation, which
    // returns null and builds no half-filled fighter.
    EXPECT_EQ(scene().Instantiate(*prefab), nullptr) << path;
  }
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "unknown layer \"Enviroment\""));
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "unknown unit state \"FLYING\""));
  EXPECT_TRUE(log.Contains("Characters/Typo2.json"));
}

}  // namespace
