/*
 * Drives a unit's animator and serves the hooks its clips call. Game code changes animator
 * parameters through the named operations, which use hashed ids, while clip events arrive by name
 * through the operation table and start effects, sounds, pushes or flickering. InitUnit has to run
 * before these are relied on, because it stores the effect gateway and has the ids generated. A
 * clip's hit frame takes the opposite path: it climbs from this object through its parents until a
 * component there handles it.
 */
#include "combat/UnitAnimator.h"

#include <any>
#include <cmath>

#include "combat/MathUtilities.h"
#include "platform/GameObject.h"
#include "platform/MissingOperations.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/FigureLook.h"
#include "platform/resources/FieldReader.h"
#include "services/AudioPlayer.h"  // GlobalAudioPlayer.h needs the complete type
#include "services/GlobalAudioPlayer.h"

namespace game {
namespace {

// Clip events carry numbers as int or float depending on how the author wrote them.
float NumberArgument(const std::any& argument) {
  // The pointer form of any_cast gives null on a mismatch instead of throwing, and it needs the
  // exact type: an authored 3 held as int fails the float test and is converted on the next line.
  if (const float* f = std::any_cast<float>(&argument)) return *f;
  if (const int* i = std::any_cast<int>(&argument)) return static_cast<float>(*i);
  if (const double* d = std::any_cast<double>(&argument)) return static_cast<float>(*d);
  // An empty or non-numeric argument counts as zero, which for FlickerCoroutine means no set delay
  // before the blinking.
  return 0.0f;
}

// Anything but a std::string, a character pointer included, yields an empty text.
std::string TextArgument(const std::any& argument) {
  if (const std::string* s = std::any_cast<std::string>(&argument)) return *s;
  return {};
}

}  // namespace

// The table is built on the first call and then shared by all units, which works because each
// entry receives its unit as an argument and captures nothing. The names are a contract with the
// clips: renaming one here cuts off the events that use it. The two coroutine entries have to go
// through StartCoroutine, since merely calling them would not schedule their waits.
const platform::OperationTable* UnitAnimator::classOperations() const {
  // The hooks the authored clips call at chosen frames.
  static const auto table = platform::OperationTable::Of<UnitAnimator>({
      {kHitEvent, [](UnitAnimator& u, const std::any&) { u.Check4Hit(); }},
      {"Ready", [](UnitAnimator& u, const std::any&) { u.Ready(); }},
      {"SpawnProjectile", [](UnitAnimator& u, const std::any& a) { u.SpawnProjectile(TextArgument(a)); }},
      {"PlaySFX", [](UnitAnimator& u, const std::any& a) { u.PlaySFX(TextArgument(a)); }},
      {"SetAnimatorTrigger", [](UnitAnimator& u, const std::any& a) { u.SetAnimatorTrigger(TextArgument(a)); }},
      {"ShowHitEffect", [](UnitAnimator& u, const std::any&) { u.ShowHitEffect(); }},
      {"ShowDefendEffect", [](UnitAnimator& u, const std::any&) { u.ShowDefendEffect(); }},
      {"ShowDustEffectLand", [](UnitAnimator& u, const std::any&) { u.ShowDustEffectLand(); }},
      {"ShowDustEffectJump", [](UnitAnimator& u, const std::any&) { u.ShowDustEffectJump(); }},
      {"AddForceCoroutine",
       [](UnitAnimator& u, const std::any& a) { u.StartCoroutine(u.AddForceCoroutine(NumberArgument(a))); }},
      {"FlickerCoroutine",
       [](UnitAnimator& u, const std::any& a) { u.StartCoroutine(u.FlickerCoroutine(NumberArgument(a))); }},
  });
  return &table;
}

void UnitAnimator::Deserialize(platform::FieldReader& fields) {
  fields.Read("DustEffectLand", DustEffectLand);
  fields.Read("DustEffectJump", DustEffectJump);
  fields.Read("HitEffect", HitEffect);
  fields.Read("DefendEffect", DefendEffect);
  fields.Read("BloodEffect", BloodEffect);
  fields.ReadComponent("animator", animator);
}

void UnitAnimator::Awake() {
  // An authored animator wins; the search covers only this object's own components.
  if (!animator) animator = GetComponent<platform::Animator>();
  // AddForceCoroutine pushes along this facing, so a unit nobody has turned yet is pushed left.
  currentDirection = DIRECTION::Left;
}

// --- forwarders -------------------------------------------------------------------------------

void UnitAnimator::SetAnimatorTrigger(const std::string& name) {
  // Without an animator the request is dropped silently, here and in the other forwarders, so
  // callers need no check of their own.
  if (animator) animator->SetTrigger(name);
}
void UnitAnimator::SetAnimatorTrigger(int32_t id) {
  if (animator) animator->SetTrigger(id);
}
void UnitAnimator::SetAnimatorBool(const std::string& name, bool value) {
  if (animator) animator->SetBool(name, value);
}
void UnitAnimator::SetAnimatorBool(int32_t id, bool value) {
  if (animator) animator->SetBool(id, value);
}
void UnitAnimator::SetAnimatorFloat(const std::string& name, float value) {
  if (animator) animator->SetFloat(name, value);
}
void UnitAnimator::SetAnimatorFloat(int32_t id, float value) {
  if (animator) animator->SetFloat(id, value);
}

// --- named parameter operations ---------------------------------------------------------------

void UnitAnimator::Run(bool value) { SetAnimatorBool(runAnimation, value); }
void UnitAnimator::StopRun() { SetAnimatorBool(runAnimation, false); }
void UnitAnimator::JumpKickActive(bool value) { SetAnimatorBool(jumpKickActiveAnimation, value); }
void UnitAnimator::Grounded(bool value) { SetAnimatorBool(isGroundedAnimation, value); }
// Reads back the animator's parameter, not the physics: the answer is as fresh as the last
// Grounded call, and false without an animator.
bool UnitAnimator::IsGrounded() const { return animator && animator->GetBool(isGroundedAnimation); }
void UnitAnimator::Falling(bool value) { SetAnimatorBool(fallingAnimation, value); }
void UnitAnimator::MovementSpeed(float value) { SetAnimatorFloat(movementSpeedAnimation, value); }
void UnitAnimator::JumpInProgres(bool value) { SetAnimatorBool(jumpInProgressAnimation, value); }
void UnitAnimator::Jump() { SetAnimatorTrigger(jumpUpAnimation); }
void UnitAnimator::Crouch(bool value) { SetAnimatorBool(crouchAnimation, value); }
void UnitAnimator::Defend(bool value) { SetAnimatorBool(defendAnimation, value); }
// Shares one parameter with Defend(bool) and StopDefend, so ending either kind of block ends both.
void UnitAnimator::DefendCrouch(bool value) { SetAnimatorBool(defendAnimation, value); }
void UnitAnimator::StopDefend() { SetAnimatorBool(defendAnimation, false); }
void UnitAnimator::Defend() { SetAnimatorTrigger(defendAnimation); }

void UnitAnimator::Hit() {
  // Range(1, 3) is 1 or 2, equally likely.
  SetAnimatorTrigger(platform::Random::Range(1, 3) == 2 ? hit2Animation : hit1Animation);
}

void UnitAnimator::KnockDownUp() { SetAnimatorTrigger(knockDownUpAnimation); }
void UnitAnimator::KnockDownDown() { SetAnimatorTrigger(knockDownDownAnimation); }
void UnitAnimator::KnockDownEnd() { SetAnimatorTrigger(knockDownEndAnimation); }
void UnitAnimator::StandUp() { SetAnimatorTrigger(standUpAnimation); }
void UnitAnimator::Pickup() { SetAnimatorTrigger(pickupAnimation); }
void UnitAnimator::Idle() {
  // The controller's any-state Idle may lead back to itself: an enemy waiting in reach asks for
  // Idle every frame, and each trigger would restart the state and its cross-fade.
  if (animator && animator->GetCurrentStateInfo().nameHash == idleState) return;
  // Also reached when there is no animator; the forwarder then ignores it.
  SetAnimatorTrigger(idleAnimation);
}
void UnitAnimator::GroundHit() { SetAnimatorTrigger(groundHitAnimation); }
void UnitAnimator::Death() { SetAnimatorTrigger(deathAnimation); }
void UnitAnimator::Die() { SetAnimatorBool(deathAnimation, true); }
void UnitAnimator::Dead(bool value) { SetAnimatorBool(isDeadAnimation, value); }

bool UnitAnimator::CanApplyRootMotion() const { return animator && animator->applyRootMotion; }

// --- effects ----------------------------------------------------------------------------------

platform::Vector3 UnitAnimator::Above(float height) const {
  // The offset follows the Y axis however the unit is turned or tilted.
  return transform().position() + platform::Vector3(0.0f, height, 0.0f);
}

void UnitAnimator::ShowEffect(const std::string& name, const platform::Vector3& position) {
  explosionManagerGateway.SpawnExplosion(name, position);
}
void UnitAnimator::ShowHitEffect(const platform::Vector3& position) { ShowEffect(HitEffect, position); }
void UnitAnimator::ShowBloodEffect(const platform::Vector3& position) { ShowEffect(BloodEffect, position); }
void UnitAnimator::ShowDefendEffect(const platform::Vector3& position) { ShowEffect(DefendEffect, position); }
// The forms without a position serve the clip events, which have no contact point to give, and
// place the effect at a fixed height over the unit. The forms above use the point the caller
// supplies.
void UnitAnimator::ShowHitEffect() { ShowEffect(HitEffect, Above(kHitEffectHeight)); }
void UnitAnimator::ShowDefendEffect() { ShowEffect(DefendEffect, Above(kDefendEffectHeight)); }
void UnitAnimator::ShowDustEffectLand() { ShowEffect(DustEffectLand, Above(kDustEffectHeight)); }
void UnitAnimator::ShowDustEffectJump() { ShowEffect(DustEffectJump, Above(kDustEffectHeight)); }

// --- sound and motion hooks -------------------------------------------------------------------

void UnitAnimator::PlaySFX(const std::string& name) { GlobalAudioPlayer::PlaySFX(name); }

platform::Coroutine UnitAnimator::AddForceCoroutine(float force) {
  // Read once, so a unit that turns during the push keeps sliding the way it first faced.
  const float facing = DirectionSign(currentDirection);
  platform::Transform* parent = transform().parent();
  // The body is looked for on the parent only. Without a parent or a body there, the loop leaves
  // on its first pass.
  platform::WeakRef<platform::Rigidbody> body(parent ? parent->gameObject().GetComponent<platform::Rigidbody>()
                                                     : nullptr);
  float t = 0.0f;
  while (t < 1.0f) {
    // Checked again after each wait, because the body may be destroyed between physics steps.
    if (!body) co_return;
    // A horizontal push that fades from `force` towards the body's own vertical speed.
    const float speed = platform::math::Lerp(force, body->velocity.y, MathUtilities::Sinerp(0.0f, 1.0f, t));
    // Replaces the whole velocity, so vertical and depth movement are cleared on each step of the
    // push.
    body->velocity = platform::Vector3(facing * speed, 0.0f, 0.0f);
    // At 8 per second the push lasts about an eighth of a second: with a fixed step of 0.02, t
    // grows by 0.16 and the loop runs seven times.
    t += 8.0f * platform::Time::fixedDeltaTime();
    co_await platform::NextFixedUpdate{};
  }
}

// --- visibility ------------------------------------------------------------------------------

void UnitAnimator::EnableRenders() {
  // Brings the figure back after FlickerCoroutine has left it hidden. It switches on every look it
  // finds, even one that was off before the flicker.
  for (platform::FigureLook* look : GetComponentsInChildren<platform::FigureLook>(true)) look->SetEnabled(true);
}

platform::Coroutine UnitAnimator::FlickerCoroutine(float delayBeforeStart) {
  co_await platform::WaitForSeconds{delayBeforeStart};
  // Gathered after the delay, so the list reflects what is visible when the blinking starts. The
  // references are weak because parts of the figure may be destroyed while it runs.
  std::vector<platform::WeakRef<platform::FigureLook>> looks;
  for (platform::FigureLook* look : GetComponentsInChildren<platform::FigureLook>()) {
    // A look that is already off stays out of the list; otherwise the blinking would reveal it.
    if (look->enabled()) looks.emplace_back(look);
  }
  if (looks.empty()) co_return;
  constexpr float kSlowBlink = 15.0f;
  constexpr float kFastBlink = 35.0f;
  float t = 0.0f;
  while (t < 1.0f) {
    const float frequency = platform::math::Lerp(kSlowBlink, kFastBlink, MathUtilities::Coserp(0.0f, 1.0f, t));
    // One flag serves all looks, so the figure blinks as a whole. The sine is positive for half of
    // each cycle; held at 15 radians a second that makes about 2.4 blinks a second, at 35 about
    // 5.6.
    const bool shown = std::sin(frequency * platform::Time::time()) > 0.0f;
    for (auto& look : looks) {
      if (look) look->SetEnabled(shown);
    }
    // Half a unit per second makes the blinking last about two seconds.
    t += 0.5f * platform::Time::deltaTime();
    co_await platform::NextFrame{};
  }
  // The last blink may have ended on a visible phase, so the figure is hidden explicitly and stays
  // so until something like EnableRenders shows it.
  for (auto& look : looks) {
    if (look) look->SetEnabled(false);
  }
}

// --- combat hand-off --------------------------------------------------------------------------

void UnitAnimator::InitUnit(ExplosionManagerGateway gateway, bool player) {
  explosionManagerGateway = gateway;
  isplayer = player;
  // Comes last and is overridable, so a subclass generating its own ids already finds the gateway
  // and the player flag set.
  GenerateAnimatorHashes();
}

void UnitAnimator::GenerateAnimatorHashes() {
  using platform::Animator;
  // Each name must match the controller's parameter exactly, case included, since a different
  // spelling hashes to a different id.
  movementSpeedAnimation = Animator::StringToHash("MovementSpeed");
  defendAnimation = Animator::StringToHash("Defend");
  hit1Animation = Animator::StringToHash("Hit1");
  hit2Animation = Animator::StringToHash("Hit2");
  knockDownUpAnimation = Animator::StringToHash("KnockDown_Up");
  knockDownDownAnimation = Animator::StringToHash("KnockDown_Down");
  knockDownEndAnimation = Animator::StringToHash("KnockDown_End");
  standUpAnimation = Animator::StringToHash("StandUp");
  deathAnimation = Animator::StringToHash("Death");
}

void UnitAnimator::Check4Hit() { SendToCombat("CheckForHit"); }

void UnitAnimator::SendToCombat(const std::string& operation) {
  // The nearest object with a handler wins: all its handling components are called and the climb
  // stops, so a handler further up never hears of it.
  for (platform::Transform* t = &transform(); t; t = t->parent()) {
    std::vector<platform::Component*> targets;
    for (const auto& c : t->gameObject().components()) {
      // This animator is left out, as an operation it handles itself could lead straight back
      // here.
      if (c.get() != this && c->HasHandler(operation)) targets.push_back(c.get());
    }
    if (targets.empty()) continue;
    // Called only after the search has finished, so a handler that adds a component does not
    // disturb the walk over the component list.
    for (platform::Component* c : targets) c->CallHandler(operation);
    return;
  }
  // Reached only when no object up to the root handles the operation; it is reported rather than
  // lost quietly.
  platform::MissingOperations::Report("SendToCombat", operation, name());
}

}  // namespace game
