#include "game/Autoplay/AutoplayBot.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/Core/EnumNames.h"
#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "game/Common/ConstantsAndEnums/Tags.h"
#include "game/GameUI/FloatingJoystick.h"
#include "game/Gameplay/Building/BuildingConstructer.h"
#include "game/Gameplay/Building/BuildingConstruction.h"
#include "game/Gameplay/Enemies/StateMachines/TRexStateMachine.h"
#include "game/Gameplay/Gathering/AutoGathering.h"
#include "game/Gameplay/Gathering/Pickup.h"
#include "game/Gameplay/Levels/GateClose.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Levels/LevelConditions.h"
#include "game/Gameplay/Levels/PortalBetweenLevels.h"
#include "game/Gameplay/Levels/WorldProgress.h"
#include "game/Gameplay/Player/IInputService.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/StaticData/LevelStaticData.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"

namespace Autoplay {
namespace {

using Common::ConstantsAndEnums::LevelName;

// Where a fresh save goes next, in the order a player meets the locations; a scripted version
// is skipped once it has been cleared.
constexpr LevelName kVisitOrder[] = {LevelName::ForestTutorial,     LevelName::Forest,     LevelName::Mountains,
                                     LevelName::BattleZoneTutorial, LevelName::BattleZone, LevelName::TRexIsland};

LevelName TargetLevel(const Gameplay::Levels::PortalBetweenLevels& portal) {
  const auto* data = portal.ChooseTarget();
  const auto* level = data ? data->levelPrefab.Get() : nullptr;
  return level ? level->levelName : LevelName::None;
}

GameUI::FloatingJoystick* Joystick() {
  return dynamic_cast<GameUI::FloatingJoystick*>(
      Infrastructure::Services::ServiceContext::TryGet<Gameplay::Player::IInputService>());
}

}  // namespace

// How far past the ring gate the bot walks to be in (or out of) the ring.
constexpr float kRingDepth = 6.0f;

constexpr Common::ConstantsAndEnums::PickupType kThrowable[] = {Common::ConstantsAndEnums::PickupType::Wood,
                                                                Common::ConstantsAndEnums::PickupType::Rock,
                                                                Common::ConstantsAndEnums::PickupType::Bone};

Decision Decide(const Observation& seen) {
  using Kind = Decision::Kind;
  if (!seen.playing) return {Kind::Wait, {}, "not playing"};
  if (seen.level == LevelName::Hub) {
    if (seen.payableSite) return {Kind::WalkTo, *seen.payableSite, "delivering to a construction site"};
    if (seen.pickupsInFlight > 0) return {Kind::Wait, {}, "pickups are still coming"};
    if (seen.nextPortal) return {Kind::WalkTo, *seen.nextPortal, "to the next location"};
    return {Kind::Wait, {}, "no location to visit is open"};
  }
  // The ring's walls stand between the pier and the T-Rex: in through the gate first, then
  // automatic battle walks to the closest target (the T-Rex chases the player) and fights it.
  if (seen.bossAlive && seen.ringGate && !seen.ringEntered)
    return {Kind::WalkTo, *seen.ringGate + seen.ringInward * kRingDepth, "into the T-Rex's ring"};
  if (seen.bossAlive) return {Kind::Gather, {}, "fighting the T-Rex"};
  if (seen.hasWinConditions && !seen.cleared) return {Kind::Gather, {}, "clearing the level"};
  if (seen.pickupsInFlight > 0) return {Kind::Wait, {}, "pickups are still coming"};
  if (seen.ringGate && seen.exitPortal && glm::dot(seen.player - *seen.ringGate, seen.ringInward) > -kRingDepth * 0.5f)
    return {Kind::WalkTo, *seen.ringGate - seen.ringInward * kRingDepth, "out of the T-Rex's ring"};
  if (seen.exitPortal) return {Kind::WalkTo, *seen.exitPortal, "back to the hub"};
  return {Kind::Wait, {}, "no way back"};
}

Observation AutoplayBot::Observe() const {
  Observation seen;
  auto* level = Infrastructure::StateMachine::States::PrefabLevelLoadingState::CurrentLevel();
  // The player and its automatic gathering are looked up once per level copy: a search of the
  // whole scene every frame would cost more than the frame itself.
  if (!_player || !_player->gameObject()->activeInHierarchy()) {
    _player = Engine::Ref<Gameplay::Player::Player>(Engine::FindObjectOfType<Gameplay::Player::Player>());
    _gathering = Engine::Ref<Gameplay::Gathering::AutoGathering>(
        _player ? _player->gameObject()->GetComponentInChildren<Gameplay::Gathering::AutoGathering>(true) : nullptr);
  }
  Gameplay::Player::Player* player = _player.Get();
  auto* joystick = Joystick();
  seen.playing = level && level->isActiveAndEnabled() && player && !player->IsDead() && joystick &&
                 joystick->gameObject()->activeInHierarchy();
  if (!seen.playing) return seen;
  seen.level = level->levelName;
  seen.player = player->transform()->position();
  if (auto* conditions = level->gameObject()->GetComponentInChildren<Gameplay::Levels::LevelConditions>()) {
    seen.hasWinConditions = true;
    seen.cleared = conditions->WinCalled();
  }
  for (auto* boss : level->gameObject()->GetComponentsInChildren<Gameplay::Enemies::StateMachines::TRexStateMachine>())
    seen.bossAlive = seen.bossAlive || !boss->Dead();
  if (auto* gate = level->gameObject()->GetComponentInChildren<Gameplay::Levels::GateClose>()) {
    seen.ringGate = gate->transform()->position();
    seen.ringInward = gate->transform()->forward();
    seen.ringEntered = gate->gateCloseTrigger && !gate->gateCloseTrigger->enabled();
  }
  for (auto* pickup : Engine::FindObjectsOfType<Gameplay::Gathering::Pickup>())
    if (pickup->gameObject()->CompareTag(Common::ConstantsAndEnums::Tags::Pickup)) ++seen.pickupsInFlight;

  if (auto* constructer = player->gameObject()->GetComponent<Gameplay::Building::BuildingConstructer>()) {
    for (auto* site : level->gameObject()->GetComponentsInChildren<Gameplay::Building::BuildingConstruction>()) {
      if (!site->isActiveAndEnabled() || site->IsFinished()) continue;
      const bool payable = std::ranges::any_of(kThrowable, [&](Common::ConstantsAndEnums::PickupType kind) {
        return site->GetRemainingByType(kind) > site->InFlight(kind) && constructer->Available(kind) > 0;
      });
      if (payable) {
        seen.payableSite = site->transform()->position();
        break;
      }
    }
  }

  const auto& flags = Gameplay::Levels::WorldProgress::Get().WorldTriggers();
  std::size_t bestRank = std::size(kVisitOrder);
  for (auto* portal : level->gameObject()->GetComponentsInChildren<Gameplay::Levels::PortalBetweenLevels>()) {
    if (!portal->isActiveAndEnabled()) continue;
    const LevelName target = TargetLevel(*portal);
    const glm::vec3 where = portal->transform()->position();
    if (target == LevelName::Hub) {
      seen.exitPortal = where;
      continue;
    }
    if ((target == LevelName::ForestTutorial && flags.isFakeForestClear) ||
        (target == LevelName::BattleZoneTutorial && flags.isFakeBattleZoneClear))
      continue;
    for (std::size_t rank = 0; rank < bestRank; ++rank)
      if (kVisitOrder[rank] == target) {
        bestRank = rank;
        seen.nextPortal = where;
      }
  }
  return seen;
}

void AutoplayBot::Update() {
  const Observation seen = Observe();
  Decision decision = Decide(seen);
  if (decision.kind != _last.kind || decision.why != _last.why)
    Engine::Log::Debug("Autoplay: " + decision.why + (seen.playing ? " in " + Engine::EnumToString(seen.level) : ""));
  Act(decision, seen);
  _last = std::move(decision);
}

void AutoplayBot::Act(const Decision& decision, const Observation& seen) {
  switch (decision.kind) {
    case Decision::Kind::Wait:
      Release();
      SetAutoGathering(false);
      break;
    case Decision::Kind::Gather:
      Release();
      SetAutoGathering(true);
      break;
    case Decision::Kind::WalkTo: {
      SetAutoGathering(false);
      glm::vec3 to = decision.target - seen.player;
      to.y = 0.0f;
      if (glm::length(to) < ArrivedDistance)
        Release();
      else
        Steer(glm::normalize(to));
      break;
    }
  }
}

void AutoplayBot::Steer(glm::vec3 direction) {
  GameUI::FloatingJoystick* joystick = Joystick();
  if (!joystick || !joystick->background) return;
  // A thumb held down at one point of the screen and dragged a ring's radius towards the target:
  // screen x is world x, screen y is world z.
  const glm::vec2 press(200.0f, 200.0f);
  Engine::PointerEventData data;
  data.position = press;
  data.pressPosition = press;
  if (!_pressing) {
    joystick->OnPointerDown(data);
    _pressing = true;
  }
  const float radius = joystick->background->sizeDelta.x * 0.5f;
  data.position = press + glm::vec2(direction.x, direction.z) * radius;
  joystick->OnDrag(data);
}

void AutoplayBot::Release() {
  if (!_pressing) return;
  _pressing = false;
  if (GameUI::FloatingJoystick* joystick = Joystick()) {
    Engine::PointerEventData data;
    joystick->OnPointerUp(data);
  }
}

void AutoplayBot::SetAutoGathering(bool on) {
  Gameplay::Gathering::AutoGathering* gathering = _gathering.Get();
  // What the automatic-gathering button does.
  if (gathering && gathering->enabled() != on) gathering->SetEnabled(on);
}

void AutoplayBot::Reflect(Engine::TypeBuilder<AutoplayBot>& t) {
  t.Base<Engine::Behaviour>();
}

}  // namespace Autoplay

ENGINE_REGISTER_TYPE(Autoplay::AutoplayBot, "AutoplayBot")
