#include "combat/PlayerMovement.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "combat/InputManager.h"
#include "combat/UnitState.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/input/InputNames.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/FieldReader.h"
#include "services/AudioPlayer.h"  // GlobalAudioPlayer.h needs the complete type
#include "services/GlobalAudioPlayer.h"

namespace game {
namespace {

const platform::Vector3 kUp(0.0f, 1.0f, 0.0f);
constexpr float kGroundProbeInset = 0.1f;  // the ground capsule reaches this far below the feet
constexpr float kGroundProbeWidth = 0.5f;  // its radius, as a share of the body's
constexpr float kWallProbeLift = 0.1f;     // the wall sphere floats this far above the feet
constexpr float kFallingVelocity = 0.1f;

}  // namespace

PlayerMovement::PlayerMovement() : CollisionLayer(platform::Layers::Mask(platform::Layers::Environment)) {}

void PlayerMovement::Deserialize(platform::FieldReader& fields) {
  fields.Read("walkSpeed", walkSpeed);
  fields.Read("runSpeed", runSpeed);
  fields.Read("ZSpeed", ZSpeed);
  fields.Read("JumpForce", JumpForce);
  fields.Read("AllowDepthJumping", AllowDepthJumping);
  fields.Read("AirAcceleration", AirAcceleration);
  fields.Read("AirMaxSpeed", AirMaxSpeed);
  fields.Read("rotationSpeed", rotationSpeed);
  fields.Read("jumpRotationSpeed", jumpRotationSpeed);
  fields.Read("lookAheadDistance", lookAheadDistance);
  fields.Read("landRecoveryTime", landRecoveryTime);
  fields.ReadLayerMask("CollisionLayer", CollisionLayer);
  fields.Read("jumpUpVoice", jumpUpVoice);
  fields.Read("jumpLandVoice", jumpLandVoice);
  fields.Read("yValueToJump", yValueToJump);
  fields.Read("jumpDownwardsForce", jumpDownwardsForce);
  fields.Read("jumpRisingForce", jumpRisingForce);
  fields.Read("yValueToCrouch", yValueToCrouch);
  // A list in the content replaces the defaults as a whole; without one they stay. An unknown name
  // is reported through Fail, which must not return, since the parsed value is dereferenced next.
  if (fields.Has("MovementStates")) {
    std::vector<std::string> names;
    fields.Read("MovementStates", names);
    MovementStates.clear();
    for (const std::string& name : names) {
      const auto parsed = UnitStateFromName(name);
      if (!parsed) fields.Fail("MovementStates", "unknown unit state \"" + name + "\"");
      MovementStates.push_back(*parsed);
    }
  }
  fields.ReadComponent("unitAnimator", unitAnimator);
}

void PlayerMovement::OnEnable() {
  inputSub_ = InputManager::onInputEvent.Subscribe(
      [this](const std::string& action, BUTTONSTATE buttonState, const ResponseCallback& callback) {
        OnInputEvent(action, buttonState, callback);
      });
  directionSub_ = InputManager::onDirectionInputEvent.Subscribe(
      [this](platform::Vector2 dir, bool doubleTapActive, VerticalSteer steer) {
        OnDirectionInputEvent(dir, doubleTapActive, steer);
      });
}

void PlayerMovement::OnDisable() {
  inputSub_.Reset();
  directionSub_.Reset();
}

// References that are already set are kept. The chain logs just the first missing part, and the
// other methods check for null themselves.
void PlayerMovement::Start() {
  if (!unitAnimator) unitAnimator = GetComponentInChildren<UnitAnimator>();
  if (!rb) rb = GetComponent<platform::Rigidbody>();
  if (!playerState) playerState = GetComponent<UnitState>();
  if (!capsule) capsule = GetComponent<platform::CapsuleCollider>();
  if (!unitAnimator) {
    platform::Log::Error("No animator found inside " + gameObject().name());
  } else if (!rb) {
    platform::Log::Error("No Rigidbody component found on " + gameObject().name());
  } else if (!playerState) {
    platform::Log::Error("No UnitState component found on " + gameObject().name());
  } else if (!capsule) {
    platform::Log::Error("No Capsule Collider found on " + gameObject().name());
  }
}

UNITSTATE PlayerMovement::state() const { return playerState ? playerState->currentState() : UNITSTATE::IDLE; }

void PlayerMovement::SetState(UNITSTATE next) {
  if (playerState) playerState->SetState(next);
}

bool PlayerMovement::Reacts() const {
  // Without its state holder the fighter cannot tell what it is doing; it does not move.
  if (!playerState || isDead) return false;
  return std::find(MovementStates.begin(), MovementStates.end(), playerState->currentState()) != MovementStates.end();
}

// Up walks away from the camera, up the screen: the street's far side is +z (the stage's
// depthFar, its back wall), where the picture draws things higher and smaller.
float PlayerMovement::DepthSpeed() const { return inputDirection.y * ZSpeed; }

bool PlayerMovement::CrouchWanted() const {
  return (steer_ == VerticalSteer::JumpAndCrouch && inputDirection.y < yValueToCrouch) || InputManager::crouchKeyDown;
}

void PlayerMovement::Crouch() {
  SetState(UNITSTATE::CROUCH);
  if (unitAnimator) unitAnimator->Crouch(true);
}

void PlayerMovement::OnDirectionInputEvent(platform::Vector2 dir, bool doubleTapActive, VerticalSteer steer) {
  if (!Reacts()) return;
  inputDirection = dir;
  steer_ = steer;
  const bool grounded = IsGrounded();
  const bool stickRule = steer == VerticalSteer::JumpAndCrouch;
  if (stickRule && dir.y > yValueToJump && grounded && state() != UNITSTATE::JUMPING) jumpNextFixedUpdate = true;
  if (stickRule && dir.y < yValueToCrouch && grounded) Crouch();
  if (dir.x != 0.0f) SetDirection(dir.x > 0.0f ? DIRECTION::Right : DIRECTION::Left);
  if (doubleTapActive && grounded && dir.x != 0.0f) SetState(UNITSTATE::RUN);
}

void PlayerMovement::OnInputEvent(const std::string& action, BUTTONSTATE buttonState, const ResponseCallback&) {
  if (!Reacts()) return;
  if (action == platform::actions::kJump && buttonState == BUTTONSTATE::PRESS && IsGrounded() &&
      state() != UNITSTATE::JUMPING) {
    jumpNextFixedUpdate = true;
  }
  if (action == "Run") SetState(UNITSTATE::RUN);
  if (action == platform::actions::kCrouch && buttonState == BUTTONSTATE::PRESS && IsGrounded()) Crouch();
}

void PlayerMovement::FixedUpdate() {
  if (!Reacts() || state() == UNITSTATE::DEFEND) return;
  if (jumpNextFixedUpdate) {
    Jump();
    return;
  }
  if (jumpInProgress && IsGrounded()) {
    Land();
    return;
  }
  const bool grounded = IsGrounded();
  if (unitAnimator) {
    unitAnimator->Grounded(grounded);
    if (grounded) unitAnimator->Falling(false);
  }
  // Letting go of the Crouch key stands the fighter up even while a direction is held: a key
  // crouch that ended must not leave the low attacks on a walking fighter.
  if (crouchedByKey_ && !InputManager::crouchKeyDown && state() == UNITSTATE::CROUCH) SetState(UNITSTATE::IDLE);
  crouchedByKey_ = InputManager::crouchKeyDown && grounded;
  if (CrouchWanted() && grounded) {
    Crouch();
    StopMoving();
  } else {
    if (unitAnimator) unitAnimator->Crouch(false);
    if (grounded) {
      MoveGrounded();
    } else {
      MoveAirborne();
    }
  }
  LookToDir(currentDirection);
}

void PlayerMovement::MoveGrounded() {
  if (state() == UNITSTATE::LAND) return;
  if (inputDirection != platform::Vector2(0.0f) && !WallInFront()) {
    const float speed = state() == UNITSTATE::RUN ? runSpeed : walkSpeed;
    const float gravity = scene().gravity().y * platform::Time::fixedDeltaTime();
    const platform::Vector3 v(inputDirection.x * speed, velocity().y + gravity, DepthSpeed());
    SetVelocity(v);
    if (unitAnimator) unitAnimator->MovementSpeed(glm::length(v));
  } else {
    StopMoving();
    SetState(UNITSTATE::IDLE);
  }
  if (unitAnimator) unitAnimator->Run(state() == UNITSTATE::RUN);
}

void PlayerMovement::StopMoving() {
  const float gravity = scene().gravity().y * platform::Time::fixedDeltaTime();
  SetVelocity(platform::Vector3(0.0f, velocity().y + gravity, 0.0f));
  if (unitAnimator) unitAnimator->MovementSpeed(0.0f);
}

void PlayerMovement::MoveAirborne() {
  const platform::Vector3 v = velocity();
  if (v.y < kFallingVelocity && state() != UNITSTATE::KNOCKDOWN && unitAnimator) unitAnimator->Falling(true);
  const float extraFall = v.y > 0.0f ? jumpRisingForce : jumpDownwardsForce;
  // At a wall only the steering stops: without the jump's own fall a jump there rose to the
  // top of the street's end wall and over it.
  if (WallInFront()) {
    SetVelocity(platform::Vector3(v.x, v.y - extraFall, v.z));
    return;
  }
  const float dx = std::clamp(std::round(inputDirection.x), -1.0f, 1.0f);
  const float step = platform::Time::fixedDeltaTime();
  const float vx = std::clamp(v.x + dx * AirMaxSpeed * step * AirAcceleration, -AirMaxSpeed, AirMaxSpeed);
  const float vz = AllowDepthJumping ? DepthSpeed() : 0.0f;
  SetVelocity(platform::Vector3(vx, v.y - extraFall, vz));
}

// Sideways speed is dropped, so even a running jump starts straight up and gains its drift from
// MoveAirborne. Clearing the request keeps it from firing again; jumpInProgress arms Land and the
// faster turn.
void PlayerMovement::Jump() {
  SetState(UNITSTATE::JUMPING);
  jumpNextFixedUpdate = false;
  jumpInProgress = true;
  SetVelocity(platform::Vector3(0.0f, JumpForce, 0.0f));
  if (unitAnimator) {
    unitAnimator->JumpInProgres(true);
    unitAnimator->Run(false);
    unitAnimator->Crouch(false);
    unitAnimator->Jump();
    unitAnimator->ShowDustEffectJump();
  }
  PlaySFX(jumpUpVoice);
}

void PlayerMovement::Land() {
  jumpInProgress = false;
  SetState(UNITSTATE::IDLE);
  SetVelocity(platform::Vector3(0.0f));
  landTime = platform::Time::time();
  if (unitAnimator) {
    unitAnimator->MovementSpeed(0.0f);
    unitAnimator->JumpInProgres(false);
    unitAnimator->JumpKickActive(false);
    unitAnimator->Falling(false);
    unitAnimator->ShowDustEffectLand();
  }
  PlaySFX("FootStep");
  PlaySFX(jumpLandVoice);
}

bool PlayerMovement::IsGrounded() const {
  if (!capsule) return false;
  // Narrower than the body, reaching as deep below the feet: a probe as wide as the body also
  // finds the end wall she leans on, and each jump there climbed it until she was over.
  const float probe = capsule->radius * kGroundProbeWidth;
  const platform::Vector3 position = transform().position();
  return platform::Physics::CheckCapsule(position + capsule->center, position + kUp * (probe - kGroundProbeInset),
                                         probe, CollisionLayer);
}

bool PlayerMovement::WallInFront() const {
  if (!capsule) return false;
  // Look ahead the way the fighter is about to move: along the stage and in depth (the stick's
  // y drives depth, as z). Probing along world y instead would dip the sphere into the floor
  // whenever the stick points down and stop the fighter as if at a wall.
  const platform::Vector3 ahead(inputDirection.x, 0.0f, inputDirection.y);
  const platform::Vector3 centre =
      transform().position() + kUp * (capsule->radius + kWallProbeLift) + ahead * lookAheadDistance;
  return platform::Physics::CheckSphere(centre, capsule->radius, CollisionLayer);
}

void PlayerMovement::LookToDir(DIRECTION direction) {
  if (direction != DIRECTION::Right && direction != DIRECTION::Left) return;
  const float rate = jumpInProgress ? jumpRotationSpeed : rotationSpeed;
  // The speeds are radians per second. With a 0.02 s step, 15 allows 0.3 a step, so a half turn
  // takes 11 steps; the jump's 30 needs 6.
  const float maxStep = rate * platform::Time::fixedDeltaTime();
  const platform::Vector3 forward = transform().forward();
  const float currentYaw = std::atan2(forward.x, forward.z);
  const float targetYaw = direction == DIRECTION::Right ? 0.0f : platform::math::kPi;
  // The remainder lies within half a turn either way, giving the shorter route: from -3 to pi the
  // raw difference is 6.14, but the turn is -0.14.
  float delta = std::remainder(targetYaw - currentYaw, 2.0f * platform::math::kPi);
  // Exactly opposite: always turn the same way round, so the turn never dithers.
  if (std::fabs(std::fabs(delta) - platform::math::kPi) < 1e-6f) delta = platform::math::kPi;
  const float yaw = currentYaw + std::clamp(delta, -maxStep, maxStep);
  // Built from the yaw alone, so any tilt of the body is removed.
  transform().SetRotation(glm::angleAxis(yaw, kUp));
}

// Only records the facing and tells the animator; LookToDir turns the body over the following
// physics steps.
void PlayerMovement::SetDirection(DIRECTION direction) {
  currentDirection = direction;
  if (unitAnimator) unitAnimator->SetDirection(direction);
}

// The flag shuts Reacts for good, so FixedUpdate no longer brakes the body; the speed has to be
// cleared here.
void PlayerMovement::Death() {
  isDead = true;
  SetVelocity(platform::Vector3(0.0f));
}

void PlayerMovement::SetVelocity(const platform::Vector3& v) {
  if (rb) rb->velocity = v;
}

platform::Vector3 PlayerMovement::velocity() const { return rb ? rb->velocity : platform::Vector3(0.0f); }

void PlayerMovement::PlaySFX(const std::string& name) {
  // An empty name means no sound was set, which is how the optional voices stay silent.
  if (!name.empty()) GlobalAudioPlayer::PlaySFX(name);
}

}  // namespace game
