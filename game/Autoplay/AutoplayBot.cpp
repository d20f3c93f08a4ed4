#include "game/Autoplay/AutoplayBot.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/Core/EnumNames.h"
#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "engine/UI/Button.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "game/Common/ConstantsAndEnums/Tags.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/GameUI/DelayedCanvasEnabler.h"
#include "game/GameUI/FloatingJoystick.h"
#include "game/GameUI/MyButton.h"
#include "game/Gameplay/Building/Building.h"
#include "game/Gameplay/Building/BuildingConstructer.h"
#include "game/Gameplay/Building/BuildingConstruction.h"
#include "game/Gameplay/Enemies/StateMachines/TRexStateMachine.h"
#include "game/Gameplay/Gathering/AutoGathering.h"
#include "game/Gameplay/Gathering/Pickup.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Levels/GateClose.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Levels/LevelCanvasClearOpener.h"
#include "game/Gameplay/Levels/LevelConditions.h"
#include "game/Gameplay/Levels/PortalBetweenLevels.h"
#include "game/Gameplay/Levels/WorldProgress.h"
#include "game/Gameplay/Player/IInputService.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/Shop/CanvasController.h"
#include "game/Gameplay/Shop/ShopButtonUI.h"
#include "game/Gameplay/Shop/ShopItem.h"
#include "game/Gameplay/Shop/UpgradeClearedLevelButtonUI.h"
#include "game/Gameplay/Shop/UpgradeItem.h"
#include "game/Gameplay/StaticData/LevelStaticData.h"
#include "game/Harbinvale/MyAds/MyAdsManager.h"
#include "game/Harbinvale/MyAds/SimulatedMediation.h"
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

using Common::ConstantsAndEnums::PickupType;

constexpr PickupType kThrowable[] = {PickupType::Wood, PickupType::Rock, PickupType::Bone};

// What a site still takes of the kinds the constructer throws, beyond what is already in flight.
Need StillNeeded(Gameplay::Building::BuildingConstruction& site) {
  auto need = [&](PickupType kind) { return std::max(0, site.GetTotalRemainingByType(kind) - site.InFlight(kind)); };
  return {need(PickupType::Wood), need(PickupType::Rock), need(PickupType::Bone)};
}

// Sites are ranked by what they still take in all (the cheapest to finish first), then by distance.
void ObserveSites(Gameplay::Levels::Level& level, const Gameplay::Building::BuildingConstructer& constructer,
                  Observation& seen) {
  const Need held{constructer.Available(PickupType::Wood), constructer.Available(PickupType::Rock),
                  constructer.Available(PickupType::Bone)};
  std::optional<std::pair<int, float>> bestPayable, bestAny;
  for (auto* site : level.gameObject()->GetComponentsInChildren<Gameplay::Building::BuildingConstruction>()) {
    if (!site->isActiveAndEnabled() || site->IsFinished()) continue;
    const Need need = StillNeeded(*site);
    if (!need.Any()) continue;  // waits for what no pull throws (a farm's egg)
    const std::pair<int, float> rank{need.wood + need.rock + need.bone,
                                     glm::length(site->transform()->position() - seen.player)};
    if (!bestAny || rank < *bestAny) {
      bestAny = rank;
      seen.shortfall = {std::max(0, need.wood - held.wood), std::max(0, need.rock - held.rock),
                        std::max(0, need.bone - held.bone)};
    }
    // Payable: the current stage takes a kind the player holds some of that is not yet in flight.
    const bool payable = std::ranges::any_of(kThrowable, [&](PickupType kind) {
      return site->GetRemainingByType(kind) > site->InFlight(kind) && constructer.Available(kind) > 0;
    });
    if (payable && (!bestPayable || rank < *bestPayable)) {
      bestPayable = rank;
      seen.payableSite = site->transform()->position();
    }
  }
}

// The price of the home's next level, read from its counter's button (none before the home stands,
// and none at its top level).
std::map<PickupType, std::int32_t> NextHomePrice(std::span<Gameplay::Shop::ShopButtonUI* const> buttons) {
  for (auto* button : buttons)
    if (auto* item = button->Item(); item && item->name() == "HomeUpgrade" && !item->IsMaxLevel())
      return item->GetPriceTable();
  return {};
}

// Where a finger presses a control: the centre of its rectangle on the screen.
std::optional<glm::vec2> BotPressPoint(const Engine::Component& control) {
  const auto* rect = control.GetComponent<Engine::RectTransform>();
  if (!rect) return std::nullopt;
  return rect->ScreenRect().center();
}

int BotStock(PickupType kind) {
  return Gameplay::Gathering::ResourcesManager::GetResourceAmount(kind);
}

// The amount of a kind in a Need (0 for the kinds it does not track).
int BotAmount(const Need& need, PickupType kind) {
  switch (kind) {
    case PickupType::Wood:
      return need.wood;
    case PickupType::Rock:
      return need.rock;
    case PickupType::Bone:
      return need.bone;
    default:
      return 0;
  }
}

bool BotIsRaftPassage(const Gameplay::Shop::ShopItem& item) {
  const auto* upgrade = dynamic_cast<const Gameplay::Shop::UpgradeItem*>(&item);
  return upgrade && upgrade->upgradeType == Common::ConstantsAndEnums::LevelType::Raft;
}

}  // namespace

// How far past the ring gate the bot walks to be in (or out of) the ring.
constexpr float kRingDepth = 6.0f;
// A sixth of a second at 60 frames: a choice made on what was seen that long ago is still sound.
constexpr int kFramesBetweenScans = 10;

// The rules, first match wins. In the hub: deliver (finishing the cheapest site first opens its
// counter or road soonest and leaves no stock spread over half-built sites), let the pickups land,
// harvest the hub grove while it has sources and the shortfall is wood or rock (it is the nearest
// income, with no level to load), then go where the shortfall is earned fastest: the mountains
// when rock is short more than wood (they pay about three times the forest's rock), else the next
// location in visit order.
Decision Decide(const Observation& seen) {
  using Kind = Decision::Kind;
  if (!seen.playing) return {Kind::Wait, {}, "not playing"};
  if (seen.adShowing) return {Kind::Wait, {}, "an advertisement is showing"};
  if (seen.detour) return {Kind::WalkTo, *seen.detour, "stepping round an obstacle"};
  if (seen.level == LevelName::Hub) {
    if (seen.payableSite) return {Kind::WalkTo, *seen.payableSite, "delivering to a construction site"};
    // Buying at the counters: walk into the counter's door zone, then press its button.
    if (seen.purchase) {
      if (seen.purchase->button) return {Kind::Press, {}, "buying " + seen.purchase->item, *seen.purchase->button};
      return {Kind::WalkTo, seen.purchase->door, "to the counter for " + seen.purchase->item};
    }
    if (seen.pickupsInFlight > 0) return {Kind::Wait, {}, "pickups are still coming"};
    const Need& lack = seen.shortfall;
    if (seen.sourcesLeft > 0 && (lack.wood > 0 || lack.rock > 0 || !lack.Any()))
      return {Kind::Gather, {}, "gathering the hub grove"};
    if (seen.mountainsPortal && lack.rock > lack.wood)
      return {Kind::WalkTo, *seen.mountainsPortal, "to the mountains for rock"};
    if (seen.nextPortal) return {Kind::WalkTo, *seen.nextPortal, "to the next location"};
    return {Kind::Wait, {}, "no location to visit is open"};
  }
  // The ring's walls stand between the pier and the T-Rex: in through the gate first, then
  // automatic battle walks to the closest target (the T-Rex chases the player) and fights it.
  if (seen.bossAlive && seen.ringGate && !seen.ringEntered)
    return {Kind::WalkTo, *seen.ringGate + seen.ringInward * kRingDepth, "into the T-Rex's ring"};
  if (seen.bossAlive) return {Kind::Gather, {}, "fighting the T-Rex"};
  if (seen.hasWinConditions && !seen.cleared) return {Kind::Gather, {}, "clearing the level"};
  // The clear window: the location upgrade when it is worth buying (a richer level pays more per
  // run), then another run here while the hub's next goal still lacks what it pays, else home.
  if (const ClearWindow& window = seen.clearWindow; window.open) {
    if (window.upgrade) return {Kind::Press, {}, "buying " + window.upgradeItem, *window.upgrade};
    if (window.goalEarnedHere && window.next) return {Kind::Press, {}, "on to the next level", *window.next};
    if (window.home) return {Kind::Press, {}, "home from the clear window", *window.home};
    return {Kind::Wait, {}, "the clear window takes no press yet"};
  }
  if (seen.cleared && seen.clearWindow.expected) return {Kind::Wait, {}, "the clear window is opening"};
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
  const bool playing = level && level->isActiveAndEnabled() && player && !player->IsDead() && joystick &&
                       joystick->gameObject()->activeInHierarchy();
  if (!playing) return seen;
  if (_visit.Get() != level) {
    _visit = Engine::Ref<Gameplay::Levels::Level>(level);
    _surplusBoughtThisVisit = 0;
    _upgradedAtClearWindow = false;
    _framesToScan = 0;
    _detour.reset();
    _detours = 0;
  }
  // The searches of the level (and of the pickups, which walk the whole scene with its pools) are
  // made a few times a second: made every frame they cost more than the rest of the game. The
  // player's position and the advertisement are read every frame.
  if (_framesToScan-- <= 0) {
    _scanned = Scan(*level, *player);
    _framesToScan = kFramesBetweenScans;
  }
  seen = _scanned;
  seen.playing = true;
  seen.player = player->transform()->position();
  seen.adShowing = Harbinvale::MyAds::MyAdsManager::IsShowingAds();
  seen.detour = Detour(seen.player);
  return seen;
}

// Automatic gathering walks straight at its target; a pile or a wall in the way holds it still. A
// player would step aside: the bot steps a few metres across the way (the other side the next
// time, farther each second time), then lets automatic gathering take over again.
std::optional<glm::vec3> AutoplayBot::Detour(glm::vec3 player) const {
  constexpr float kStillFor = 2.0f;  // seconds without moving...
  constexpr float kMoved = 0.5f;     // ...more than this many metres...
  constexpr float kReach = 3.0f;     // ...while the target is farther than this
  constexpr float kStepTime = 2.5f;  // the most a step aside takes
  const float now = Engine::Time::time();
  const auto flat = [](glm::vec3 v) { return glm::vec3(v.x, 0.0f, v.z); };
  if (_detour) {
    if (now < _detourUntil && glm::length(flat(*_detour - player)) >= ArrivedDistance) return _detour;
    _detour.reset();
    _walkAnchor = player;
    _walkAnchorTime = now;
    return std::nullopt;
  }
  const auto* gathering = _gathering.Get();
  const Engine::Transform* target = gathering ? gathering->currentTarget.Get() : nullptr;
  const bool walking = _last.kind == Decision::Kind::Gather && gathering && gathering->enabled() && target;
  if (target != _detourTarget) {
    _detourTarget = target;
    _detours = 0;
  }
  const glm::vec3 way = target ? flat(target->position() - player) : glm::vec3(0.0f);
  if (!walking || glm::length(way) <= kReach || glm::length(flat(player - _walkAnchor)) > kMoved) {
    _walkAnchor = player;
    _walkAnchorTime = now;
    return std::nullopt;
  }
  if (now - _walkAnchorTime < kStillFor) return std::nullopt;
  const glm::vec3 across = glm::normalize(glm::vec3(-way.z, 0.0f, way.x)) * (_detours % 2 == 0 ? 1.0f : -1.0f);
  _detour = player + across * (3.0f + 2.0f * static_cast<float>(_detours / 2));
  _detourUntil = now + kStepTime;
  ++_detours;
  return _detour;
}

Observation AutoplayBot::Scan(Gameplay::Levels::Level& level, Gameplay::Player::Player& player) const {
  Observation seen;
  seen.level = level.levelName;
  seen.player = player.transform()->position();
  if (auto* conditions = level.gameObject()->GetComponentInChildren<Gameplay::Levels::LevelConditions>()) {
    seen.hasWinConditions = true;
    seen.cleared = conditions->WinCalled();
  }
  for (auto* boss : level.gameObject()->GetComponentsInChildren<Gameplay::Enemies::StateMachines::TRexStateMachine>())
    seen.bossAlive = seen.bossAlive || !boss->Dead();
  if (auto* gate = level.gameObject()->GetComponentInChildren<Gameplay::Levels::GateClose>()) {
    seen.ringGate = gate->transform()->position();
    seen.ringInward = gate->transform()->forward();
    seen.ringEntered = gate->gateCloseTrigger && !gate->gateCloseTrigger->enabled();
  }
  for (auto* pickup : Engine::FindObjectsOfType<Gameplay::Gathering::Pickup>())
    if (pickup->gameObject()->CompareTag(Common::ConstantsAndEnums::Tags::Pickup)) ++seen.pickupsInFlight;

  if (auto* sources = _gathering ? _gathering->levelResourceSourcesRemaining.Get() : nullptr)
    seen.sourcesLeft = sources->Count();
  if (auto* constructer = player.gameObject()->GetComponent<Gameplay::Building::BuildingConstructer>())
    ObserveSites(level, *constructer, seen);
  if (seen.level != LevelName::Hub) seen.clearWindow = ObserveClearWindow(*level.gameObject());
  if (seen.level == LevelName::Hub) {
    seen.purchase = ChoosePurchase(*level.gameObject());
    // With every site paid, what binds is the home's next level.
    if (!seen.shortfall.Any()) {
      const auto price = NextHomePrice(level.gameObject()->GetComponentsInChildren<Gameplay::Shop::ShopButtonUI>());
      const auto lacks = [&](PickupType kind) {
        const auto found = price.find(kind);
        return found == price.end()
                   ? 0
                   : std::max(0, found->second - Gameplay::Gathering::ResourcesManager::GetResourceAmount(kind));
      };
      seen.shortfall = {lacks(PickupType::Wood), lacks(PickupType::Rock), lacks(PickupType::Bone)};
    }
  }

  const auto& flags = Gameplay::Levels::WorldProgress::Get().WorldTriggers();
  std::size_t bestRank = std::size(kVisitOrder);
  for (auto* portal : level.gameObject()->GetComponentsInChildren<Gameplay::Levels::PortalBetweenLevels>()) {
    // A portal without a trigger (the raft) is crossed by a purchase, never by walking into it.
    if (!portal->isActiveAndEnabled() || portal->portalRadius.Value() <= 0.0f) continue;
    const LevelName target = TargetLevel(*portal);
    const glm::vec3 where = portal->transform()->position();
    if (target == LevelName::Hub) {
      seen.exitPortal = where;
      continue;
    }
    if ((target == LevelName::ForestTutorial && flags.isFakeForestClear) ||
        (target == LevelName::BattleZoneTutorial && flags.isFakeBattleZoneClear))
      continue;
    if (target == LevelName::Mountains) seen.mountainsPortal = where;
    for (std::size_t rank = 0; rank < bestRank; ++rank)
      if (kVisitOrder[rank] == target) {
        bestRank = rank;
        seen.nextPortal = where;
      }
  }
  if (seen.level == LevelName::Hub) RememberGoal(seen, *level.gameObject());
  return seen;
}

void AutoplayBot::RememberGoal(const Observation& seen, Engine::GameObject& level) const {
  const auto goal = [](int lack, PickupType kind) { return lack > 0 ? BotStock(kind) + lack : 0; };
  _goal = {goal(seen.shortfall.wood, PickupType::Wood), goal(seen.shortfall.rock, PickupType::Rock),
           goal(seen.shortfall.bone, PickupType::Bone)};
  const auto price = NextHomePrice(level.GetComponentsInChildren<Gameplay::Shop::ShopButtonUI>());
  const auto of = [&](PickupType kind) {
    const auto found = price.find(kind);
    return found == price.end() ? 0 : found->second;
  };
  _homePrice = {of(PickupType::Wood), of(PickupType::Rock), of(PickupType::Bone)};
  _mountainsOpen = seen.mountainsPortal.has_value();
}

// The window opens once the level is cleared; its location upgrade is bought when it is free, or
// once a visit when the stock pays it and still holds the home's next price and what the next goal
// needs, so that it never delays them.
ClearWindow AutoplayBot::ObserveClearWindow(Engine::GameObject& level) const {
  ClearWindow window;
  auto* opener = level.GetComponentInChildren<Gameplay::Levels::LevelCanvasClearOpener>();
  if (!opener) return window;
  auto* enabler = opener->delayedCanvasEnabler.Get();
  auto* controller = enabler ? enabler->canvasEnablerDisabler.Get() : nullptr;
  if (!controller) return window;  // no window to wait for
  window.expected = opener->TotemRestored();
  if (!controller->IsCanvasShown()) return window;
  window.open = true;
  Engine::GameObject& shown = *controller->gameObject();
  for (auto* button : shown.GetComponentsInChildren<Engine::Button>()) {
    if (!button->isActiveAndEnabled() || !button->IsInteractable()) continue;
    if (button->gameObject()->name() == "NextButton") window.next = BotPressPoint(*button);
    if (button->gameObject()->name() == "HomeButton") window.home = BotPressPoint(*button);
  }
  for (auto* button : shown.GetComponentsInChildren<Gameplay::Shop::UpgradeClearedLevelButtonUI>()) {
    Gameplay::Shop::ShopItem* item = button->Item();
    const auto* pressed = button->myButton.Get();
    if (!item || item->IsMaxLevel() || !button->isActiveAndEnabled() || !pressed || !pressed->IsInteractable() ||
        !Gameplay::Gathering::ResourcesManager::IsEnoughResources(*item))
      continue;
    const bool free = item->GetPriceTable().empty();
    const bool leavesTheReserve = std::ranges::all_of(item->GetPriceTable(), [&](const auto& price) {
      const int reserve = std::max(BotAmount(_homePrice, price.first), BotAmount(_goal, price.first));
      return BotStock(price.first) - price.second >= reserve;
    });
    if (free || (!_upgradedAtClearWindow && leavesTheReserve)) {
      window.upgrade = BotPressPoint(*button);
      window.upgradeItem = item->name();
    }
  }
  // Another run here pays what the hub's next goal lacks, unless that is rock and the mountains,
  // which pay it faster, are open.
  const Need lack{std::max(0, _goal.wood - BotStock(PickupType::Wood)),
                  std::max(0, _goal.rock - BotStock(PickupType::Rock)),
                  std::max(0, _goal.bone - BotStock(PickupType::Bone))};
  window.goalEarnedHere = lack.Any() && !(_mountainsOpen && lack.rock > lack.wood);
  return window;
}

Kit KitFor(int homeLevel) noexcept {
  // Axe 2 before home level 2; axes 3 and 4 and the first paid health level (after the free one)
  // while the forest totem and the hospital come; axe 5 by home level 4; the last health level
  // before home level 5, which opens the raft.
  static constexpr Kit kKits[] = {{0, 0}, {1, 0}, {3, 2}, {4, 2}, {4, 3}};
  return kKits[std::clamp(homeLevel, 0, static_cast<int>(std::size(kKits)) - 1)];
}

std::optional<ShopChoice> ChooseOffer(std::span<const Offer> offers, int homeLevel, Kit held, bool islandAhead,
                                      bool surplusBoughtThisVisit) {
  const Kit kit = KitFor(homeLevel);
  const auto payable = [](const Offer& o) { return o.affordable || o.viaAd; };
  const auto lacked = [&](const Offer& o) {
    return (o.item == "DamageUp" && held.weapon < kit.weapon) || (o.item == "HealthUp" && held.health < kit.health);
  };
  const auto fromSurplus = [&](const Offer& o) {
    return (o.item == "DamageUp" || o.item == "HealthUp") &&
           (o.viaAd || (o.affordable && o.leavesTheHomePrice && !surplusBoughtThisVisit));
  };
  // One rule after another; within a rule the axe comes before health (each tier speeds every run).
  const auto first = [&](auto&& rule) -> std::optional<std::size_t> {
    for (std::string_view name : {"DamageUp", "HealthUp", ""})
      for (std::size_t i = 0; i < offers.size(); ++i)
        if ((name.empty() || offers[i].item == name) && rule(offers[i])) return i;
    return std::nullopt;
  };
  // The island's fight is the kit's purpose: the crossing waits while a counter sells what it lacks,
  // and the home's levels past the raft (whose sites would take the kit's stock) wait for the island.
  const bool kitReady = std::ranges::none_of(offers, [&](const Offer& o) { return !o.free && lacked(o); });
  const bool homeOnTheWay = !islandAhead || homeLevel < kHomeLevelOfTheRaft;
  if (auto i = first([&](const Offer& o) { return o.item == "HomeUpgrade" && payable(o) && homeOnTheWay; }))
    return ShopChoice{*i};
  if (auto i = first([&](const Offer& o) { return o.free && !o.crossing; })) return ShopChoice{*i};
  if (auto i = first([&](const Offer& o) { return !o.free && lacked(o) && payable(o); })) return ShopChoice{*i};
  if (auto i = first([&](const Offer& o) { return o.crossing && (o.free || payable(o)) && kitReady; }))
    return ShopChoice{*i};
  if (auto i = first([&](const Offer& o) { return !o.free && fromSurplus(o); })) return ShopChoice{*i, true};
  return std::nullopt;
}

// The offers of the hub's counters, weighed by ChooseOffer. An item is payable when the player can
// pay for it, or for a rewarded view when its free offer is armed and views pay out (`--ads
// complete`). Once the T-Rex has fallen no more crossings are offered: the goal is reached.
std::optional<Purchase> AutoplayBot::ChoosePurchase(Engine::GameObject& level) const {
  // Rewarded views are worth a tap only when they end with their reward.
  const auto outcome = Harbinvale::MyAds::SimulatedMediation::LiveOutcome();
  const bool viewsPay =
      outcome == Harbinvale::MyAds::AdOutcome::Complete && Harbinvale::MyAds::MyAdsManager::IsRewardedLoaded();
  const auto buttons = level.GetComponentsInChildren<Gameplay::Shop::ShopButtonUI>();
  auto& progress = Gameplay::Levels::WorldProgress::Get();
  using Common::ConstantsAndEnums::LevelType;
  const bool trexDown = progress.UpgradeLevel(LevelType::TRex) > 0;
  const auto homePrice = NextHomePrice(buttons);
  const auto leavesTheHomePrice = [&](const Gameplay::Shop::ShopItem& item) {
    return std::ranges::all_of(item.GetPriceTable(), [&](const auto& price) {
      const auto home = homePrice.find(price.first);
      return home == homePrice.end() || BotStock(price.first) - price.second >= home->second;
    });
  };
  std::vector<Offer> offers;
  std::vector<Gameplay::Shop::ShopButtonUI*> offered;
  for (auto* button : buttons) {
    Gameplay::Shop::ShopItem* item = button->Item();
    if (!item || item->IsMaxLevel() || item->isAdWatchRequired) continue;
    const bool crossing = BotIsRaftPassage(*item);
    if (crossing && trexDown) continue;
    Offer offer;
    offer.item = item->name();
    offer.free = item->GetPriceTable().empty();
    offer.affordable = Gameplay::Gathering::ResourcesManager::IsEnoughResources(*item);
    offer.viaAd = !offer.affordable && viewsPay && item->IsAdOfferAvailable();
    offer.crossing = crossing;
    offer.leavesTheHomePrice = leavesTheHomePrice(*item);
    offers.push_back(std::move(offer));
    offered.push_back(button);
  }
  const Kit held{progress.UpgradeLevel(LevelType::PlayerWeaponStrength), progress.UpgradeLevel(LevelType::PlayerMaxHp)};
  const auto choice =
      ChooseOffer(offers, progress.UpgradeLevel(LevelType::Home), held, !trexDown, _surplusBoughtThisVisit > 0);
  if (!choice) return std::nullopt;
  Gameplay::Shop::ShopButtonUI* best = offered[choice->offer];
  auto* controller = best->canvasEnablerDisabler.Get();
  Engine::Transform* counter = controller ? controller->transform()->parent() : nullptr;
  auto* door = counter ? counter->gameObject()->GetComponentInChildren<Gameplay::Building::Building>() : nullptr;
  if (!door) return std::nullopt;
  Purchase purchase;
  purchase.item = best->Item()->name();
  purchase.surplus = choice->surplus && offers[choice->offer].affordable;
  purchase.door = door->transform()->position();
  const auto* pressed = best->myButton.Get();
  const auto* rect = best->GetComponent<Engine::RectTransform>();
  if (controller->IsCanvasShown() && best->isActiveAndEnabled() && pressed && pressed->IsInteractable() && rect)
    purchase.button = rect->ScreenRect().center();
  return purchase;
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
    case Decision::Kind::Press:
      Release();
      SetAutoGathering(false);
      Engine::EventSystem::Click(decision.screen);
      if (seen.purchase && seen.purchase->surplus) ++_surplusBoughtThisVisit;
      if (seen.clearWindow.upgrade && decision.screen == *seen.clearWindow.upgrade) _upgradedAtClearWindow = true;
      _framesToScan = 0;  // the next frame sees the purchase made, and never presses twice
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
