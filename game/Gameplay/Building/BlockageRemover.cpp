/*
 * Clears a blockage once and keeps the result in the world flags. RemoveBlockageAnimation takes
 * the player's input, starts the dust and the Clearing coroutine; while that waits, Update writes
 * the player's animator flag each frame. When the wait ends, the coroutine gives the input back,
 * saves through SaveBlockageRemoved and destroys the root object. _clearing guards the running
 * phase and _saved the recorded one, so a repeated call changes nothing. The input that was taken
 * has to be given back: Clearing does so at its end, OnDisable when the object is disabled
 * earlier.
 */
#include "game/Gameplay/Building/BlockageRemover.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/Animation/Animator.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Instantiate.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Common/DataStructures/NumberVariables/BoolVariable.h"
#include "game/Common/GameEvents/GlobalBools.h"
#include "game/Common/GameEvents/ProgressEvents.h"
#include "game/Gameplay/Levels/WorldProgress.h"
#include "game/Gameplay/Player/Player.h"

namespace Gameplay::Building {

using Common::ConstantsAndEnums::Enums::BlockageType;

namespace {

// Does nothing when the global flags or the input variable are absent, so a scene without them can
// still clear a blockage.
void SetPlayerInput(bool on) {
  auto* globals = Common::GameEvents::GlobalBools::Instance();
  if (auto* input = globals ? globals->PlayerInput() : nullptr) input->SetValue(on);
}

}  // namespace

void BlockageRemover::Awake() {
  DestroyBlockageIfAlreadyCleaned();
}

bool BlockageRemover::AlreadyCleaned() const {
  return Levels::WorldProgress::Get().WorldTriggers().IsBlockageCleaned(type);
}

// Sets _saved before the root goes, so a later RemoveBlockageAnimation or SaveBlockageRemoved
// returns at once, even where there is no root to destroy.
void BlockageRemover::DestroyBlockageIfAlreadyCleaned() {
  if (!AlreadyCleaned()) return;
  _saved = true;
  if (Engine::GameObject* root = blockageRootObject.Get()) Engine::Destroy(root);
}

// Rock work for the battle zone, farm and raft blockages; every other type, None included, falls
// to the wood parameter.
const char* BlockageRemover::AnimationParameter() const noexcept {
  switch (type) {
    case BlockageType::BattleZone:
    case BlockageType::DinoFarm:
    case BlockageType::Raft:
      return GatheringRocks;
    default:
      return GatheringWood;
  }
}

void BlockageRemover::RemoveBlockageAnimation() {
  // The finished visual calls this when it is created, which happens again at every load of a
  // site that is already finished: the clearing runs once.
  if (_clearing || _saved || AlreadyCleaned()) return;
  // Set before the input is taken, because OnDisable gives the input back only while this is true.
  _clearing = true;
  auto* player = Engine::FindObjectOfType<Player::Player>();
  // Without a player the reference stays empty and the clearing still runs its time, only with no
  // animation.
  _animator = player ? player->animator : Engine::Ref<Engine::Animator>();
  _isAttacking = true;
  if (const Engine::GameObject* particles = workParticles.Get()) {
    Engine::Transform* at = particleSpawnTransform ? particleSpawnTransform.Get() : transform();
    Engine::GameObject* dust = Engine::Instantiate(*particles, at->position(), at->rotation());
    if (auto* system = dust->GetComponentInChildren<Engine::ParticleSystem>()) system->Play();
    // The dust outlives the clearing by one second: a duration of 3 s destroys it after 4.
    Engine::Destroy(dust, blockageCleaningAnimationDuration.Value() + 1.0f);
  }
  SetPlayerInput(false);
  Engine::Log::Debug([&] {
    return fmt::format("Blockage clearing: {} ({} s)", Engine::EnumToString(blockageType),
                       blockageCleaningAnimationDuration.Value());
  });
  StartCoroutine(Clearing());
}

Engine::Routine BlockageRemover::Clearing() {
  co_await Engine::WaitForSeconds(blockageCleaningAnimationDuration.Value());
  SetPlayerInput(true);
  // The gathering stops with the clearing, or the player would go on swinging at nothing.
  _isAttacking = false;
  if (Engine::Animator* animator = _animator.Get()) animator->SetBool(AnimationParameter(), false);
  // From here OnDisable returns early, so destroying the root below does not switch the input on a
  // second time.
  _clearing = false;
  SaveBlockageRemoved();
  if (Engine::GameObject* root = blockageRootObject.Get()) Engine::Destroy(root);
}

void BlockageRemover::Update() {
  if (!_clearing) return;
  // Written again each frame, so the flag holds through the clearing even if something else resets
  // it.
  if (Engine::Animator* animator = _animator.Get()) animator->SetBool(AnimationParameter(), _isAttacking);
}

void BlockageRemover::OnDisable() {
  // Gone before the clearing ended (the level changed): the player gets the input back, and the
  // finished site asks again at its next load.
  if (!_clearing) return;
  _clearing = false;
  _isAttacking = false;
  SetPlayerInput(true);
}

void BlockageRemover::SaveBlockageRemoved() {
  if (_saved) return;
  // Set before the listeners run, so a listener that calls this method again neither saves nor
  // announces twice.
  _saved = true;
  auto& progress = Levels::WorldProgress::Get();
  progress.WorldTriggers().SetBlockageCleaned(type, true);
  progress.SaveWorldTriggers();
  // The flag is set and saved before anyone is told, so a listener that reads the world flags
  // already finds the blockage cleaned.
  Common::GameEvents::ProgressEvents::BlockageRemoved.Invoke(blockageType, type);
  switch (type) {
    case BlockageType::Forest:
      blockageForestRemoved.Invoke();
      break;
    case BlockageType::TotemForest:
      blockageForestTotemRuinsRemoved.Invoke();
      break;
    case BlockageType::BattleZone:
      blockageBattleZoneRemoved.Invoke();
      break;
    case BlockageType::TotemBattleZone:
      blockageBattleZoneTotemRuinsRemoved.Invoke();
      break;
    case BlockageType::DinoFarm:
      blockageDinoFarmRemoved.Invoke();
      break;
    case BlockageType::Raft:
      blockageRaftRemoved.Invoke();
      break;
    case BlockageType::None:
      break;
    default:
      throw std::out_of_range(fmt::format("BlockageRemover '{}': no blockage type {}", name(), static_cast<int>(type)));
  }
}

void BlockageRemover::Reflect(Engine::TypeBuilder<BlockageRemover>& t) {
  t.Base<Engine::Behaviour>()
      .Field("blockageType", &BlockageRemover::blockageType)
      .Field("type", &BlockageRemover::type)
      .Field("blockageCleaningAnimationDuration", &BlockageRemover::blockageCleaningAnimationDuration)
      .Field("blockageRootObject", &BlockageRemover::blockageRootObject)
      .Field("workParticles", &BlockageRemover::workParticles)
      .Field("particleSpawnTransform", &BlockageRemover::particleSpawnTransform)
      .Field("blockageForestRemoved", &BlockageRemover::blockageForestRemoved)
      .Field("blockageMountainsRemoved", &BlockageRemover::blockageMountainsRemoved)
      .Field("blockageBattleZoneRemoved", &BlockageRemover::blockageBattleZoneRemoved)
      .Field("blockageForestTotemRuinsRemoved", &BlockageRemover::blockageForestTotemRuinsRemoved)
      .Field("blockageBattleZoneTotemRuinsRemoved", &BlockageRemover::blockageBattleZoneTotemRuinsRemoved)
      .Field("blockageObeliskRemoved", &BlockageRemover::blockageObeliskRemoved)
      .Field("blockageDinoFarmRemoved", &BlockageRemover::blockageDinoFarmRemoved)
      .Field("blockageRaftRemoved", &BlockageRemover::blockageRaftRemoved)
      .Method("RemoveBlockageAnimation", &BlockageRemover::RemoveBlockageAnimation)
      .Method("SaveBlockageRemoved", &BlockageRemover::SaveBlockageRemoved)
      .Method("DestroyBlockageIfAlreadyCleaned", &BlockageRemover::DestroyBlockageIfAlreadyCleaned);
}

}  // namespace Gameplay::Building

ENGINE_REGISTER_TYPE(Gameplay::Building::BlockageRemover, "BlockageRemover")
