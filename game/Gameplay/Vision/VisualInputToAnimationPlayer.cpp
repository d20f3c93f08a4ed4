/*
 * Drives animator booleans from what the character sees, in each fixed step. Each check first
 * resets its transitions' parameters, then looks through its vision and sets those whose target is
 * perceived and whose required equipment is in hand, so a parameter has to be earned again every
 * step. The hit check also maintains enemyAhead and can end the animatorBusy state, while the kick
 * check only reports whether it accepted something. Start must run first, because an empty result
 * buffer makes a check see nothing.
 */
#include "game/Gameplay/Vision/VisualInputToAnimationPlayer.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Buff/Mjolnir.h"
#include "game/Gameplay/Gathering/ResourceSource.h"
#include "game/Gameplay/Vision/Vision.h"
#include "game/Gameplay/Vision/VisualInputTypeToAnimation.h"
#include "game/Gameplay/WeaponSystems/EquipmentPlayer.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/Services/Timer/ITimerService.h"

namespace Gameplay::Vision {

namespace {

// Null transitions are skipped, and with no transitions the mask is 0.
int CombineLayers(const std::vector<Engine::Ref<VisualInputTypeToAnimation>>& transitions) {
  int mask = 0;
  for (const auto& transition : transitions)
    if (transition) mask |= static_cast<int>(transition->GetLayer());
  return mask;
}

}  // namespace

void VisualInputToAnimationPlayer::Awake() {
  // The service may be absent; MjolnirRunning then answers false.
  _timers = Infrastructure::Services::ServiceContext::TryGet<Infrastructure::Services::Timer::ITimerService>();
}

void VisualInputToAnimationPlayer::Start() {
  // The buffers are sized once here. If the configured count grows later, extra hits are cut to
  // this size.
  if (hitVision)
    _perceivedHitObjects.assign(static_cast<std::size_t>(hitVision->GetSimultaneousPerceivedCount()), nullptr);
  if (kickVision)
    _perceivedKickObjects.assign(static_cast<std::size_t>(kickVision->GetSimultaneousPerceivedCount()), nullptr);
  _hasRockGathering = false;
  // Remembers whether this animator has the rocks parameter, so that HitCheck resets it only where
  // it exists.
  if (animator)
    for (const auto& parameter : animator->parameters())
      if (parameter.name == GatheringRocks) _hasRockGathering = true;
}

void VisualInputToAnimationPlayer::FixedUpdate() {
  // The hit check runs first, so a parameter configured in both lists is reset again by the kick
  // check.
  HitCheck();
  KickCheck();
}

void VisualInputToAnimationPlayer::OnDisable() {
  // No further step will reset these parameters while the component is disabled, so they would
  // otherwise stay true.
  ResetOutputs(hitTransitions);
  ResetOutputs(kickTransitions);
}

bool VisualInputToAnimationPlayer::HasWeapon() const {
  return equipmentPlayer && equipmentPlayer->IsWeaponEquipped();
}

bool VisualInputToAnimationPlayer::HasPickaxe() const {
  return equipmentPlayer && equipmentPlayer->IsPickaxeEquipped();
}

bool VisualInputToAnimationPlayer::MjolnirRunning() const {
  return _timers && _timers->IsTimerRunning<Buff::Mjolnir>();
}

// A resource source picks its parameter by what it yields; other targets, and sources of other
// types, use the one configured in the transition.
std::string VisualInputToAnimationPlayer::ParameterFor(const Engine::Collider& collider,
                                                       const VisualInputTypeToAnimation& transition) const {
  if (transition.GetType() != Searching::SearchTargetType::SearchTargetResourceSource)
    return transition.GetAnimationParameter();
  // The collider may sit on a child of the object that carries the source.
  const auto* source = collider.gameObject()->GetComponentInParent<Gathering::ResourceSource>();
  if (!source) return transition.GetAnimationParameter();
  switch (source->resourceType) {
    case Common::ConstantsAndEnums::PickupType::Wood:
      return GatheringWood;
    case Common::ConstantsAndEnums::PickupType::Rock:
      // While the Mjolnir timer runs, a rock uses the wood parameter, so ConditionHolds then asks
      // for a weapon instead of a pickaxe.
      return MjolnirRunning() ? GatheringWood : GatheringRocks;
    default:
      return transition.GetAnimationParameter();
  }
}

// Parameters other than these three need no equipment.
bool VisualInputToAnimationPlayer::ConditionHolds(const std::string& parameter) const {
  if (parameter == MeleeAttacking || parameter == GatheringWood) return HasWeapon();
  if (parameter == GatheringRocks) return HasPickaxe();
  return true;
}

void VisualInputToAnimationPlayer::ResetOutputs(
    const std::vector<Engine::Ref<VisualInputTypeToAnimation>>& transitions) {
  if (!animator) return;
  for (const auto& transition : transitions)
    if (transition) animator->SetBool(transition->GetAnimationParameter(), false);
}

// Returns true when the vision delivered any collider, even if no transition accepted it; entered
// tells whether one was accepted.
bool VisualInputToAnimationPlayer::Perceive(Vision* vision,
                                            const std::vector<Engine::Ref<VisualInputTypeToAnimation>>& transitions,
                                            std::vector<Engine::Collider*>& buffer, bool& entered, bool& meleeLast) {
  if (!vision || !visionOrigin || buffer.empty()) return false;
  const int count = vision->GetPerceivedObjects(visionOrigin->position(), visionOrigin->forward(),
                                                CombineLayers(transitions), buffer);
  if (count == 0) return false;
  for (int i = 0; i < count; ++i) {
    Engine::Collider* collider = buffer[static_cast<std::size_t>(i)];
    // Cleared as it is read, so the buffer holds no collider between steps.
    buffer[static_cast<std::size_t>(i)] = nullptr;
    if (!collider) continue;
    for (const auto& transition : transitions) {
      if (!transition || !Searching::HasSearchTarget(*collider->gameObject(), transition->GetType())) continue;
      const std::string parameter = ParameterFor(*collider, *transition);
      if (!ConditionHolds(parameter)) continue;
      // Set even while the animator is busy, so the sighting is still reported although no
      // parameter changes.
      entered = true;
      if (!animatorBusy && animator) animator->SetBool(parameter, true);
      // Each accepted match overwrites this, so the last one decides: melee followed by wood
      // leaves false.
      meleeLast = parameter == MeleeAttacking;
    }
  }
  return true;
}

void VisualInputToAnimationPlayer::HitCheck() {
  ResetOutputs(hitTransitions);
  hitVisionEntered = false;
  // ParameterFor can choose the rocks parameter without any transition naming it, so ResetOutputs
  // alone might leave it set.
  if (_hasRockGathering && animator) animator->SetBool(GatheringRocksHash, false);

  bool meleeLast = false;
  // Seeing nothing keeps enemyAhead as it was.
  if (!Perceive(hitVision.Get(), hitTransitions, _perceivedHitObjects, hitVisionEntered, meleeLast)) return;
  // Seeing colliders without an accepted melee match as the last one turns this off.
  enemyAhead = meleeLast;
  // Perceive has already run with animatorBusy set, so the attack parameter is first set in the
  // next step.
  if (enemyAhead && animatorBusy) animatorBusy = false;  // a fight interrupts the celebration
}

void VisualInputToAnimationPlayer::KickCheck() {
  ResetOutputs(kickTransitions);
  kickVisionEntered = false;
  bool meleeLast = false;
  // Both the return value and meleeLast are dropped, so a kick target changes neither enemyAhead
  // nor animatorBusy.
  Perceive(kickVision.Get(), kickTransitions, _perceivedKickObjects, kickVisionEntered, meleeLast);
}

void VisualInputToAnimationPlayer::Reflect(Engine::TypeBuilder<VisualInputToAnimationPlayer>& t) {
  t.Base<AVisualToAnimation>()
      .Field("equipmentPlayer", &VisualInputToAnimationPlayer::equipmentPlayer)
      .Field("hitVision", &VisualInputToAnimationPlayer::hitVision)
      .Field("kickVision", &VisualInputToAnimationPlayer::kickVision)
      .Field("animator", &VisualInputToAnimationPlayer::animator)
      .Field("hitTransitions", &VisualInputToAnimationPlayer::hitTransitions)
      .Field("kickTransitions", &VisualInputToAnimationPlayer::kickTransitions)
      .Field("visionOrigin", &VisualInputToAnimationPlayer::visionOrigin);
}

}  // namespace Gameplay::Vision

ENGINE_REGISTER_TYPE(Gameplay::Vision::VisualInputToAnimationPlayer, "VisualInputToAnimationPlayer")
