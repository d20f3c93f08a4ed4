// The resource manager: one load on first use, a whole-record save after every change, the
// per-kind events, the delayed multiplier and the watched shop item.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Content/DataAsset.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "game/Common/DataExtensions.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Common/GameEvents/IGameEventListener.h"
#include "game/Gameplay/Gathering/IPricedItem.h"
#include "game/Gameplay/Gathering/Resources.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Infrastructure/PlayerProgress/SaveLoadService.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/Services/ServiceRegistrator.h"

namespace {

using Common::ConstantsAndEnums::PickupType;
using Common::GameEvents::GameEvent;
using Gameplay::Gathering::IPricedItem;
using Gameplay::Gathering::Resources;
using Gameplay::Gathering::ResourcesManager;
using Infrastructure::PlayerProgress::SaveLoadService;
using Amounts = std::array<std::int32_t, Resources::Lenght>;

// The fixture seeds and reads the store directly under this key, past the service. It has to be
// the key the real service uses for the resource record, or seeded amounts would not reach the
// manager.
constexpr const char* kKey = "PlayerResourcesNew";

// The real service over a memory store, counting the calls that reach it.
class CountingSaveLoadService final : public Infrastructure::PlayerProgress::ISaveLoadService {
public:
  // Both counters cover the resource record alone; the other records pass through uncounted. They
  // are public so that a test can zero them between cases.
  int loads = 0;
  int saves = 0;

  void SaveResources(const Resources& resources) override {
    // Counted before forwarding, so the count is of calls made, whatever becomes of the write.
    ++saves;
    _real.SaveResources(resources);
  }
  void SaveWorldTriggers(const Gameplay::Tutorial::WorldTriggers& w) override { _real.SaveWorldTriggers(w); }
  void SaveUpgradeLevels(const Gameplay::Shop::UpgradeLevels& u) override { _real.SaveUpgradeLevels(u); }
  void SavePermanentTimers(const Infrastructure::PlayerProgress::PermanentTimers& p) override {
    _real.SavePermanentTimers(p);
  }
  [[nodiscard]] Resources LoadResources() override {
    ++loads;
    return _real.LoadResources();
  }
  [[nodiscard]] Gameplay::Tutorial::WorldTriggers LoadWorldTriggers() override { return _real.LoadWorldTriggers(); }
  [[nodiscard]] Gameplay::Shop::UpgradeLevels LoadUpgradeLevels() override { return _real.LoadUpgradeLevels(); }
  [[nodiscard]] Infrastructure::PlayerProgress::PermanentTimers LoadPermanentTimers() override {
    return _real.LoadPermanentTimers();
  }

private:
  // Given no store of its own: it reaches the one installed through Engine::Prefs, which is how
  // its writes end up where Stored can read them.
  SaveLoadService _real;
};

// Runs a call each time the event is raised.
class CallListener final : public Common::GameEvents::IGameEventListener {
public:
  // Events are handed this object's address, so it must be removed from an event before it is
  // destroyed. Whatever the call captures by reference must live as long as the listener does.
  explicit CallListener(std::function<void()> call) : _call(std::move(call)) {}
  void OnEventRaised() override { _call(); }

private:
  std::function<void()> _call;
};

// Not an engine object, so the tests keep an instance alive for as long as it is being watched.
class PricedItem final : public IPricedItem {
public:
  // The parameter hides the member inside the initializer, so the move takes from the argument and
  // fills the member.
  explicit PricedItem(std::map<PickupType, std::int32_t> price) : price(std::move(price)) {}
  [[nodiscard]] std::map<PickupType, std::int32_t> GetPriceTable() const override { return price; }
  std::map<PickupType, std::int32_t> price;
};

// A priced item that is an engine object, so it can be destroyed while watched.
class PricedAsset final : public Engine::DataAsset, public IPricedItem {
public:
  // One Wood is a price that a later gain of 5 would easily cover, so silence after such a gain
  // shows that the item is no longer watched.
  [[nodiscard]] std::map<PickupType, std::int32_t> GetPriceTable() const override { return {{PickupType::Wood, 1}}; }
};

// The caller owns the event and passes get() to the manager. Resetting the returned pointer is
// therefore how a test destroys an event that is still in use.
std::unique_ptr<GameEvent> MakeEvent(const std::string& name) {
  auto e = std::make_unique<GameEvent>();
  e->SetName(name);
  return e;
}

// The manager's state is static, so each test starts and ends with Reset. A test seeds the store,
// acts through the manager and compares two views: Live is the record in memory, Stored is the
// text last written. Seeding has to come before the first use, because the record is loaded just
// once.
class ResourcesManagerTest : public ::testing::Test {
protected:
  // Order matters: the store is in place before anything can load, and Reset comes before
  // SetSaveLoadService because it also drops an injected service.
  void SetUp() override {
    Engine::Prefs::SetStore(&store);
    ResourcesManager::Reset();
    ResourcesManager::SetSaveLoadService(&service);
  }
  // Both the service and the store are members of the fixture and die with it, so the manager and
  // Prefs must let go of their pointers here.
  void TearDown() override {
    ResourcesManager::Reset();
    Engine::Prefs::SetStore(nullptr);
  }

  // Bypasses the service, so seeding adds nothing to the save count and leaves a record that is
  // already loaded as it was.
  void Store(const Resources& r) { store.SetString(kKey, Common::DataExtensions::ToJson(r)); }
  // A missing or unreadable record fails the test and yields six zeros, so the empty optional is
  // never dereferenced. EXPECT is used because ASSERT can't be used in a function that returns a
  // value.
  [[nodiscard]] Amounts Stored() const {
    auto r = Common::DataExtensions::ToDeserialized<Resources>(store.GetString(kKey));
    EXPECT_TRUE(r.has_value()) << store.GetString(kKey);
    return r ? r->values : Amounts{};
  }
  // CurrentResources does not trigger a load, so calling this before the first use is a failure
  // and not a hidden load that would spoil the counts.
  [[nodiscard]] static Amounts Live() {
    EXPECT_TRUE(ResourcesManager::CurrentResources().has_value());
    return ResourcesManager::CurrentResources() ? ResourcesManager::CurrentResources()->values : Amounts{};
  }

  Engine::MemoryPrefsStore store;
  CountingSaveLoadService service;
};

// ---- loading

TEST_F(ResourcesManagerTest, LoadsOnceOnFirstUseAndKeepsTheRecord) {
  Store(Resources(1, 2, 3, 4, 5, 6));
  EXPECT_FALSE(ResourcesManager::CurrentResources().has_value()) << "nothing is loaded before first use";

  // Skull is the fourth amount, hence 4. This read is what triggers the load.
  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Skull), 4);
  EXPECT_EQ(service.loads, 1);
  EXPECT_EQ(service.saves, 0) << "reading saves nothing";

  // What the store holds now is not read again: the live record is the truth for the process.
  Store(Resources(100));
  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Skull), 4);
  ResourcesManager::AddResources(PickupType::Wood, 1);
  EXPECT_EQ(service.loads, 1);
  // Wood goes from 1 to 2 and the other five come from the live record. The hundreds written to
  // the store in between are overwritten, not merged.
  EXPECT_EQ(Stored(), (Amounts{2, 2, 3, 4, 5, 6}));
}

TEST_F(ResourcesManagerTest, ANewGameStartsWithSixZeros) {
  // The store is empty here. This read has to precede Live, which would otherwise find no record.
  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::DinoEgg), 0);
  EXPECT_EQ(Live(), (Amounts{0, 0, 0, 0, 0, 0}));
}

TEST_F(ResourcesManagerTest, TakesTheServiceFromTheContainerWhenNoneIsGiven) {
  ResourcesManager::Reset();  // no injected service
  Store(Resources(0, 0, 0, 0, 9, 0));

  auto container = std::make_shared<Infrastructure::Services::ServiceContainer>();
  // Registered under the interface type, which is the type the manager depends on. This instance
  // writes to the same memory store, since that is installed globally, so Stored still sees the
  // result.
  Infrastructure::Services::ServiceRegistrator(*container)
      .RegisterSingle<Infrastructure::PlayerProgress::ISaveLoadService>(std::make_shared<SaveLoadService>());
  Infrastructure::Services::ServiceContext::Reset();
  Infrastructure::Services::ServiceContext::Initialize(container);

  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Gem), 9);
  // A negative amount spends: 9 - 4 leaves 5 Gem.
  ResourcesManager::AddResources(PickupType::Gem, -4);
  EXPECT_EQ(Stored(), (Amounts{0, 0, 0, 0, 5, 0}));

  // The context is shared by the whole process; clearing it keeps this container from serving a
  // later test.
  Infrastructure::Services::ServiceContext::Reset();
}

TEST_F(ResourcesManagerTest, UseBeforeTheServicesExistIsAnError) {
  // Both sources of a service are removed, the injected one and the context. The failed call must
  // also leave no record behind, which the last check confirms.
  ResourcesManager::Reset();
  Infrastructure::Services::ServiceContext::Reset();
  EXPECT_THROW((void)ResourcesManager::GetResourceAmount(PickupType::Wood), std::logic_error);
  EXPECT_FALSE(ResourcesManager::CurrentResources().has_value());
}

// ---- every change is saved whole, at once

struct ChangeCase {
  const char* name;
  // Stored as a callable so that the table can mix unlike calls. It runs later, inside the loop,
  // once the manager has been reset and the store seeded.
  std::function<void()> change;
  Amounts expected;
};

TEST_F(ResourcesManagerTest, EveryChangeLoadsIfNeededAndSavesTheWholeRecord) {
  const Resources start(10, 20, 30, 40, 50, 60);
  // Each row starts again from 10 to 60, so the expected amounts do not build on one another.
  // Spending 55 of 50 Gem gives -5: the balance is not clamped at zero. The 0.5 multiplier halves
  // the first three amounts and leaves 40, 50 and 60 alone.
  const std::vector<ChangeCase> cases = {
      {"AddResources", [] { ResourcesManager::AddResources(PickupType::Bone, 5); }, {10, 20, 35, 40, 50, 60}},
      {"Spending", [] { ResourcesManager::AddResources(PickupType::Gem, -55); }, {10, 20, 30, 40, -5, 60}},
      {"IncreaseResourceCounter kind",
       [] { ResourcesManager::IncreaseResourceCounter(PickupType::DinoEgg, 2, nullptr); },
       {10, 20, 30, 40, 50, 62}},
      {"IncreaseResourceCounter record",
       [] { ResourcesManager::IncreaseResourceCounter(Resources(1, -1, 2, -2, 3, -3)); },
       {11, 19, 32, 38, 53, 57}},
      {"ResetResources", [] { ResourcesManager::ResetResources(PickupType::Rock, nullptr); }, {10, 0, 30, 40, 50, 60}},
      {"ExecuteDelayedResourceMultiply",
       [] {
         // Two calls, yet the row still expects one load and one save: storing the multiplier does
         // neither.
         ResourcesManager::SetResourceMultiplier(0.5f);
         ResourcesManager::ExecuteDelayedResourceMultiply();
       },
       {5, 10, 15, 40, 50, 60}},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the record of the previous row would still be live, and the load count would be
    // 0.
    ResourcesManager::Reset();
    ResourcesManager::SetSaveLoadService(&service);
    service.loads = service.saves = 0;
    Store(start);

    c.change();

    EXPECT_EQ(service.loads, 1);
    EXPECT_EQ(service.saves, 1);
    EXPECT_EQ(Live(), c.expected);
    EXPECT_EQ(Stored(), c.expected);
  }
}

TEST_F(ResourcesManagerTest, AddingARecordLeavesTheArgumentUnchanged) {
  Store(Resources(5));
  ResourcesManager::BonusResources = Resources(1, 2, 3, 0, 0, 0);
  // Addition on Resources changes its left operand, so the live record has to stand on the left.
  // With the operands swapped, the bonus itself would become 6, 7, 8, 5, 5, 5.
  ResourcesManager::IncreaseResourceCounter(ResourcesManager::BonusResources);
  EXPECT_EQ(Live(), (Amounts{6, 7, 8, 5, 5, 5}));
  EXPECT_EQ(ResourcesManager::BonusResources.values, (Amounts{1, 2, 3, 0, 0, 0}));
}

TEST_F(ResourcesManagerTest, TypedOperationsRefuseKindsThatAreNotResources) {
  Store(Resources(3));
  // These kinds have no slot in the record. Each typed call must throw before it changes or saves
  // anything, which the checks after the loop confirm.
  for (PickupType type : {PickupType::Health, PickupType::Weapon, PickupType::Buff, PickupType::None}) {
    SCOPED_TRACE(static_cast<int>(type));
    EXPECT_THROW(ResourcesManager::AddResources(type, 1), std::out_of_range);
    EXPECT_THROW(ResourcesManager::ResetResources(type, nullptr), std::out_of_range);
    EXPECT_THROW((void)ResourcesManager::GetResourceAmount(type), std::out_of_range);
  }
  EXPECT_EQ(service.saves, 0);
  EXPECT_EQ(Live(), (Amounts{3, 3, 3, 3, 3, 3}));
}

// ---- per-kind events

TEST_F(ResourcesManagerTest, TheKindEventIsRaisedOnceAfterTheAmountIsSaved) {
  Store(Resources(0, 0, 0, 0, 7, 0));
  auto gemChanged = MakeEvent("GemChanged");
  std::vector<std::string> heard;
  // The listener calls back into the manager while the event is being raised, and reads both the
  // live amount and the stored one. Equal numbers prove that the save came first. Index 4 is the
  // Gem slot.
  CallListener listener([&] {
    heard.push_back("gem " + std::to_string(ResourcesManager::GetResourceAmount(PickupType::Gem)) + " stored " +
                    std::to_string(Stored()[4]));
  });
  gemChanged->AddListener(&listener);

  ResourcesManager::IncreaseResourceCounter(PickupType::Gem, 3, gemChanged.get());
  ResourcesManager::IncreaseResourceCounter(PickupType::Gem, 0, gemChanged.get());  // a 0 drop still announces
  ResourcesManager::ResetResources(PickupType::Gem, gemChanged.get());
  ResourcesManager::AddResources(PickupType::Gem, 4);                      // no event of its own
  ResourcesManager::IncreaseResourceCounter(Resources(0, 0, 0, 0, 1, 0));  // no event either

  // 7 + 3 gives 10, the zero drop repeats 10, and the reset gives 0. The last two calls raise the
  // Gem to 5 without adding an entry.
  EXPECT_EQ(heard, (std::vector<std::string>{"gem 10 stored 10", "gem 10 stored 10", "gem 0 stored 0"}));
  // The listener is declared after the event and so is destroyed first; it has to leave the
  // event's list before that.
  gemChanged->RemoveListener(&listener);
}

// ---- the delayed multiplier

TEST_F(ResourcesManagerTest, DelayedMultiplyScalesCommonKindsOnceThenIsSpent) {
  Store(Resources(7, 3, 1, 4, 9, 2));
  ResourcesManager::SetResourceMultiplier(0.5f);
  EXPECT_FALSE(ResourcesManager::CurrentResources().has_value()) << "storing the multiplier loads nothing";

  ResourcesManager::ExecuteDelayedResourceMultiply();
  // Halves are truncated: 3.5 becomes 3, 1.5 becomes 1 and 0.5 becomes 0. Skull, Gem and DinoEgg
  // are not scaled.
  EXPECT_EQ(Live(), (Amounts{3, 1, 0, 4, 9, 2}));
  EXPECT_EQ(Stored(), (Amounts{3, 1, 0, 4, 9, 2}));
  // 1 is the neutral value that stands for nothing pending.
  EXPECT_EQ(ResourcesManager::PendingMultiplier(), 1.0f);

  ResourcesManager::ExecuteDelayedResourceMultiply();
  EXPECT_EQ(Live(), (Amounts{3, 1, 0, 4, 9, 2}));
  EXPECT_EQ(service.saves, 1) << "a second call changes and saves nothing";
}

TEST_F(ResourcesManagerTest, ALaterMultiplierReplacesTheEarlierOne) {
  Store(Resources(10, 10, 10, 10, 10, 10));
  ResourcesManager::SetResourceMultiplier(0.5f);
  ResourcesManager::SetResourceMultiplier(0.8f);  // a revive offer softening the death penalty
  ResourcesManager::ExecuteDelayedResourceMultiply();
  // 10 * 0.8 gives 8. Had the two multipliers been combined into 0.4, the result would be 4.
  EXPECT_EQ(Live(), (Amounts{8, 8, 8, 10, 10, 10}));
}

TEST_F(ResourcesManagerTest, NothingPendingDoesNotEvenLoad) {
  Store(Resources(5));
  ResourcesManager::ExecuteDelayedResourceMultiply();
  // The neutral multiplier is checked before the record is touched, so even the seeded amounts
  // stay unread.
  EXPECT_EQ(service.loads, 0);
  EXPECT_EQ(service.saves, 0);
  EXPECT_FALSE(ResourcesManager::CurrentResources().has_value());
}

// Applies the pending multiplier a while after the player fell, as a revive does.
class ReviveAfterDelay final : public Engine::Behaviour {
public:
  // Read once in Start, so a different delay has to be set before then.
  float delay = 2.0f;
  void Start() override {
    // The callback carries no amounts: it asks the manager when it fires, so whatever is held at
    // that moment gets scaled.
    Invoke(
        "Revive", [] { ResourcesManager::ExecuteDelayedResourceMultiply(); }, delay);
  }
};

TEST_F(ResourcesManagerTest, ThePenaltyWaitsForTheReviveAndScalesWhatIsHeldThen) {
  // Create is given no world, and it is the steps of this one that run the object, so the world
  // has to exist first.
  Engine::World world;
  Store(Resources(7, 3, 1, 4, 9, 2));
  ResourcesManager::SetResourceMultiplier(0.5f);  // the player fell
  Engine::GameObject::Create("Player")->AddComponent<ReviveAfterDelay>();

  world.StepSeconds(1.0f);
  ResourcesManager::AddResources(PickupType::Wood, 4);  // still picking up while down
  // Brings the time to 1.9 of the 2 seconds, just short of the revive.
  world.StepSeconds(0.9f);
  EXPECT_EQ(Live(), (Amounts{11, 3, 1, 4, 9, 2})) << "nothing is scaled before the revive";
  EXPECT_EQ(ResourcesManager::PendingMultiplier(), 0.5f);

  // At 2.1 seconds the call has fired: Wood is 7 + 4 = 11, and half of that truncates to 5.
  world.StepSeconds(0.2f);
  EXPECT_EQ(Live(), (Amounts{5, 1, 0, 4, 9, 2})) << "the amounts held at the revive are scaled";
  EXPECT_EQ(Stored(), (Amounts{5, 1, 0, 4, 9, 2}));
  EXPECT_EQ(ResourcesManager::PendingMultiplier(), 1.0f);

  // Long enough for a repeating call to fire again; the unchanged amounts show that it ran once.
  world.StepSeconds(3.0f);
  EXPECT_EQ(Live(), (Amounts{5, 1, 0, 4, 9, 2}));
}

// ---- affordability and the watched item

TEST_F(ResourcesManagerTest, EnoughResourcesWhenEveryPricedKindIsCovered) {
  // Overspent in play (a saved negative amount reads as a damaged record).
  Store(Resources(10, 0, 5, 0, 1, 0));
  // Takes Skull from 0 to -2, so the rows below are judged against 10, 0, 5, -2, 1, 0.
  ResourcesManager::AddResources(PickupType::Skull, -2);
  struct Row {
    const char* name;
    std::map<PickupType, std::int32_t> price;
    bool enough;
  };
  // The rule is held >= price for each kind in the table. A price of 0 still fails with -2 held,
  // while a price of -3 passes because -2 is higher. The negative Skull does not block an item
  // that is priced in Gem alone.
  const std::vector<Row> rows = {
      {"EmptyTableIsFree", {}, true},
      {"ExactPrice", {{PickupType::Wood, 10}, {PickupType::Bone, 5}}, true},
      {"OneShort", {{PickupType::Wood, 10}, {PickupType::Bone, 6}}, false},
      {"UnpricedKindsDoNotMatter", {{PickupType::Gem, 1}}, true},
      {"ZeroPriceWithNegativeHeld", {{PickupType::Skull, 0}}, false},
      {"NegativeHeldAgainstLowerPrice", {{PickupType::Skull, -3}}, true},
  };
  for (const Row& row : rows)
    EXPECT_EQ(ResourcesManager::IsEnoughResources(PricedItem(row.price)), row.enough) << row.name;
}

// The trace records two signals in order: the listener adds "affordable" when the event is raised,
// and the tutorial callback adds "next target". Tests can so check that both came, how often, and
// which was first.
class WatchedItemTest : public ResourcesManagerTest {
protected:
  void SetUp() override {
    // The base goes first, so that its Reset cannot undo the callback set next.
    ResourcesManagerTest::SetUp();
    ResourcesManager::SetFindNextTutorialTarget([this] { trace.push_back("next target"); });
    affordable->AddListener(&listener);
  }
  void TearDown() override {
    // The listener is declared after the event and dies before it, so it is removed while both
    // still exist.
    affordable->RemoveListener(&listener);
    ResourcesManagerTest::TearDown();
  }

  std::vector<std::string> trace;
  std::unique_ptr<GameEvent> affordable = MakeEvent("Affordable");
  // Runs inside the raise, after the trace entry, which lets a test change the watched item in the
  // middle of an announcement. Empty means do nothing.
  std::function<void()> onAffordable;
  CallListener listener{[this] {
    trace.push_back("affordable");
    if (onAffordable) onAffordable();
  }};
  // Two priced kinds, so a gain in one of them alone leaves the item out of reach when starting
  // from zero.
  PricedItem axe{{{PickupType::Wood, 10}, {PickupType::Gem, 1}}};
};

TEST_F(WatchedItemTest, RaisesOnceWhenAGainMakesTheItemAffordable) {
  ResourcesManager::SetTargetItem(&axe, affordable.get());

  ResourcesManager::AddResources(PickupType::Wood, 9);
  // The nullptr is the event for the Gem kind; the event for the watched item was given to
  // SetTargetItem.
  ResourcesManager::IncreaseResourceCounter(PickupType::Gem, 1, nullptr);
  EXPECT_TRUE(trace.empty()) << "wood 9 of 10 is not enough";
  EXPECT_EQ(ResourcesManager::TargetItem(), &axe);

  ResourcesManager::AddResources(PickupType::Wood, 1);
  EXPECT_EQ(trace, (std::vector<std::string>{"affordable", "next target"}));
  // Announcing ends the watch, which is why the further 5 Wood adds nothing to the trace.
  EXPECT_EQ(ResourcesManager::TargetItem(), nullptr);

  ResourcesManager::AddResources(PickupType::Wood, 5);
  EXPECT_EQ(trace.size(), 2u) << "an item no longer watched raises nothing";
}

TEST_F(WatchedItemTest, AWholeRecordGainIsCheckedToo) {
  ResourcesManager::SetTargetItem(&axe, affordable.get());
  // Covers both prices in a single call, so one check after the whole sum is enough.
  ResourcesManager::IncreaseResourceCounter(Resources(10, 0, 0, 0, 1, 0));
  EXPECT_EQ(trace, (std::vector<std::string>{"affordable", "next target"}));
}

TEST_F(WatchedItemTest, OnlyGainsAreChecked) {
  Store(Resources(10, 0, 0, 0, 1, 0));
  // The axe is affordable already, but starting to watch it raises nothing.
  ResourcesManager::SetTargetItem(&axe, affordable.get());
  ResourcesManager::ResetResources(PickupType::Rock, nullptr);
  // Doubles Wood to 20. An amount raised by the multiplier does not count as a gain, so no check
  // follows.
  ResourcesManager::SetResourceMultiplier(2.0f);
  ResourcesManager::ExecuteDelayedResourceMultiply();
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(ResourcesManager::TargetItem(), &axe) << "still watched until a gain finds it affordable";
}

TEST_F(WatchedItemTest, WithoutAnEventTheItemStaysWatched) {
  ResourcesManager::SetTargetItem(&axe, nullptr);
  // The axe is now affordable, yet with no event to raise the tutorial callback is not run either,
  // and the watch goes on.
  ResourcesManager::IncreaseResourceCounter(Resources(10, 0, 0, 0, 1, 0));
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(ResourcesManager::TargetItem(), &axe);
}

TEST_F(WatchedItemTest, ANewerItemReplacesTheWatchedOne) {
  PricedItem bone{{{PickupType::Bone, 1}}};
  ResourcesManager::SetTargetItem(&axe, affordable.get());
  ResourcesManager::SetTargetItem(&bone, affordable.get());
  // Pays for the axe in full but brings no Bone, so a raise here could come only from the replaced
  // item.
  ResourcesManager::IncreaseResourceCounter(Resources(10, 0, 0, 0, 1, 0));
  EXPECT_TRUE(trace.empty()) << "the axe is no longer watched";
  ResourcesManager::AddResources(PickupType::Bone, 1);
  EXPECT_EQ(trace, (std::vector<std::string>{"affordable", "next target"}));
}

TEST_F(WatchedItemTest, AnItemWatchedFromTheEventSurvives) {
  PricedItem gem{{{PickupType::Gem, 3}}};
  onAffordable = [&] {
    // The old watch must be ended before the event is raised; clearing it afterwards would wipe
    // out the item set here.
    ResourcesManager::SetTargetItem(&gem, affordable.get());  // the tutorial's next step
    // Brings Gem to 2 of 3. This nested gain runs its own check, and must not announce the old axe
    // a second time.
    ResourcesManager::AddResources(PickupType::Gem, 1);       // a gain while raising: not enough yet
  };
  ResourcesManager::SetTargetItem(&axe, affordable.get());
  ResourcesManager::IncreaseResourceCounter(Resources(10, 0, 0, 0, 1, 0));

  EXPECT_EQ(trace, (std::vector<std::string>{"affordable", "next target"}));
  EXPECT_EQ(ResourcesManager::TargetItem(), &gem);
  // Cleared so that the next raise does not watch the gem again. It also drops the reference to a
  // local that the fixture member would outlive.
  onAffordable = nullptr;
  ResourcesManager::AddResources(PickupType::Gem, 1);
  EXPECT_EQ(trace.size(), 4u) << "gem 3 of 3 reached: the new item is announced";
}

TEST_F(WatchedItemTest, ADestroyedItemOrEventCountsAsNotSet) {
  auto asset = std::make_unique<PricedAsset>();
  ResourcesManager::SetTargetItem(asset.get(), affordable.get());
  EXPECT_EQ(ResourcesManager::TargetItem(), asset.get());
  // From here the pointer given to the manager is dead; TargetItem must report null and not return
  // it.
  asset.reset();
  EXPECT_EQ(ResourcesManager::TargetItem(), nullptr);
  ResourcesManager::AddResources(PickupType::Wood, 5);
  EXPECT_TRUE(trace.empty());

  auto shortLived = MakeEvent("ShortLived");
  ResourcesManager::SetTargetItem(&axe, shortLived.get());
  // The axe itself is still alive, so only the event is gone. The result matches passing no event
  // at all: no announcement, and the axe stays watched.
  shortLived.reset();
  ResourcesManager::IncreaseResourceCounter(Resources(10, 0, 0, 0, 1, 0));
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(ResourcesManager::TargetItem(), &axe);
}

}  // namespace
