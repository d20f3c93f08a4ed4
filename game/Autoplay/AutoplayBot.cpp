#include "game/Autoplay/AutoplayBot.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/Core/EnumNames.h"
#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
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
    _paidUpgradesThisVisit = 0;
    _upgradedAtClearWindow = false;
    _framesToScan = 0;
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
  return seen;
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

// The shop rules: the home's next level first, then whatever is free (tutorial offers), then the
// raft passage, then the axe and the player's health; an item is bought when the player can pay for
// it, or for a rewarded view when its free offer is armed and views pay out (`--ads complete`). Of
// the paid upgrades besides the home one is bought a visit, and only from what the stock holds
// beyond the home's next price, so that the stock keeps growing towards the next home level and
// its sites.
std::optional<Purchase> AutoplayBot::ChoosePurchase(Engine::GameObject& level) const {
  static constexpr std::string_view kOrder[] = {"HomeUpgrade", "", "RaftPassage", "DamageUp", "HealthUp"};
  Gameplay::Shop::ShopButtonUI* best = nullptr;
  std::size_t bestRank = std::size(kOrder);
  // Rewarded views are worth a tap only when they end with their reward.
  const auto outcome = Harbinvale::MyAds::SimulatedMediation::LiveOutcome();
  const bool viewsPay =
      outcome == Harbinvale::MyAds::AdOutcome::Complete && Harbinvale::MyAds::MyAdsManager::IsRewardedLoaded();
  const auto buttons = level.GetComponentsInChildren<Gameplay::Shop::ShopButtonUI>();
  const bool trexDown =
      Gameplay::Levels::WorldProgress::Get().UpgradeLevel(Common::ConstantsAndEnums::LevelType::TRex) > 0;
  // The home's next level is the way to the island: what it costs is kept back from the paid
  // upgrades, so that they are bought from what is left over and never delay it.
  const auto homePrice = NextHomePrice(buttons);
  const auto leavesTheHomePrice = [&](const Gameplay::Shop::ShopItem& item) {
    return std::ranges::all_of(item.GetPriceTable(), [&](const auto& price) {
      const auto home = homePrice.find(price.first);
      return home == homePrice.end() ||
             Gameplay::Gathering::ResourcesManager::GetResourceAmount(price.first) - price.second >= home->second;
    });
  };
  for (auto* button : buttons) {
    Gameplay::Shop::ShopItem* item = button->Item();
    if (!item || item->IsMaxLevel() || item->isAdWatchRequired) continue;
    // The crossing is the way to the T-Rex; once it has fallen the goal is reached.
    if (BotIsRaftPassage(*item) && trexDown) continue;
    const bool affordable = Gameplay::Gathering::ResourcesManager::IsEnoughResources(*item);
    if (!affordable && !(viewsPay && item->IsAdOfferAvailable())) continue;
    const bool free = item->GetPriceTable().empty();
    if (affordable && !free && item->name() != "HomeUpgrade" &&
        (_paidUpgradesThisVisit > 0 || !leavesTheHomePrice(*item)))
      continue;
    for (std::size_t rank = 0; rank < bestRank; ++rank)
      if (kOrder[rank] == (free ? std::string_view() : std::string_view(item->name()))) {
        bestRank = rank;
        best = button;
      }
  }
  if (!best) return std::nullopt;
  auto* controller = best->canvasEnablerDisabler.Get();
  Engine::Transform* counter = controller ? controller->transform()->parent() : nullptr;
  auto* door = counter ? counter->gameObject()->GetComponentInChildren<Gameplay::Building::Building>() : nullptr;
  if (!door) return std::nullopt;
  Purchase purchase;
  purchase.item = best->Item()->name();
  purchase.paidUpgrade = purchase.item != "HomeUpgrade" && !best->Item()->GetPriceTable().empty() &&
                         Gameplay::Gathering::ResourcesManager::IsEnoughResources(*best->Item());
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
      if (seen.purchase && seen.purchase->paidUpgrade) ++_paidUpgradesThisVisit;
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
