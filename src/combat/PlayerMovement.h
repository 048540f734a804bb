#pragma once
#include <string>
#include <vector>

#include "combat/BUTTONSTATE.h"
#include "combat/CallbackResponse.h"
#include "combat/UNITSTATE.h"
#include "combat/UnitAnimator.h"
#include "combat/UnitState.h"
#include "combat/VerticalSteer.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace platform {
class CapsuleCollider;
class Rigidbody;
}  // namespace platform

namespace game {

// Moves the fighter through the physics step: walking and running along the stage and in
// depth, jumping with air control, crouching, landing, and turning towards the facing. Reacts
// only in the states of MovementStates; writes IDLE, RUN, JUMPING and CROUCH. A stick's y jumps
// and crouches at its ends; a key's y only walks in depth, and the Crouch key crouches while held.
class PlayerMovement : public platform::Component {
 public:
  platform::WeakRef<UnitAnimator> unitAnimator;  // weak: content may destroy the figure
  platform::Rigidbody* rb = nullptr;
  UnitState* playerState = nullptr;
  platform::CapsuleCollider* capsule = nullptr;
  float walkSpeed = 3.0f;
  float runSpeed = 6.0f;
  float ZSpeed = 1.5f;
  float JumpForce = 8.0f;
  bool AllowDepthJumping = false;
  float AirAcceleration = 3.0f;
  float AirMaxSpeed = 3.0f;
  float rotationSpeed = 15.0f;
  float jumpRotationSpeed = 30.0f;
  float lookAheadDistance = 0.2f;
  float landRecoveryTime = 0.1f;
  float landTime = 0.0f;
  int CollisionLayer;  // layer mask; authored as layer names, the environment by default
  std::string jumpUpVoice;
  std::string jumpLandVoice;
  DIRECTION currentDirection{0};
  platform::Vector2 inputDirection{0.0f};
  bool jumpInProgress = false;
  float yValueToJump = 0.8f;
  bool jumpNextFixedUpdate = false;
  float jumpDownwardsForce = 0.3f;
  // Speed taken off each physics step while the jump still rises: with it a jump can be quick
  // and low instead of a slow float (0: gravity alone).
  float jumpRisingForce = 0.0f;
  float yValueToCrouch = -0.8f;
  bool isDead = false;
  std::vector<UNITSTATE> MovementStates = UnitState::kMovementStates;  // authored lists replace it

  PlayerMovement();
  void Deserialize(platform::FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void FixedUpdate() override;

  void OnDirectionInputEvent(platform::Vector2 dir, bool doubleTapActive,
                             VerticalSteer steer = VerticalSteer::JumpAndCrouch);
  void OnInputEvent(const std::string& action, BUTTONSTATE buttonState, const ResponseCallback& callback);

  void SetDirection(DIRECTION direction);
  // Movement stops for good; the body comes to rest.
  void Death();
  bool IsGrounded() const;
  bool WallInFront() const;

 private:
  bool Reacts() const;
  float DepthSpeed() const;
  // Crouching asked for: the stick held down past the threshold, or the Crouch key held.
  bool CrouchWanted() const;
  void Crouch();
  UNITSTATE state() const;
  void SetState(UNITSTATE next);
  void MoveGrounded();
  void MoveAirborne();
  void StopMoving();
  void Jump();
  void Land();
  void LookToDir(DIRECTION direction);
  void SetVelocity(const platform::Vector3& velocity);
  platform::Vector3 velocity() const;
  void PlaySFX(const std::string& name);

  VerticalSteer steer_ = VerticalSteer::JumpAndCrouch;  // how inputDirection's y is read
  bool crouchedByKey_ = false;
  platform::Subscription inputSub_;
  platform::Subscription directionSub_;
};

}  // namespace game
