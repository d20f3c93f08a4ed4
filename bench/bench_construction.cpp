// Construction's costs on the real store:
//   BM_PullWith16InFlight    one frame's pull of a site with 16 delivery pickups in flight to it
//                            (the need is fully booked, so the pull visits its kinds and throws
//                            nothing): must stay within 20 us;
//   BM_DeliveryTransaction   10,000 arrivals in a row on a SQLite save, each timed: the stock's
//                            decrease and the stage's credit in one transaction (p99 within 1 ms);
//   BM_DeliveryWritesApart   the same two writes, each its own commit, as the baseline of the run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/support/BenchMain.h"
#include "bench/support/RatioReporter.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Store/Prefs.h"
#include "engine/Store/SQLitePrefsStore.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Gameplay/Building/BuildingConstructer.h"
#include "game/Gameplay/Building/BuildingConstruction.h"
#include "game/Gameplay/Building/BuildingStages.h"
#include "game/Gameplay/Gathering/Pickup.h"
#include "game/Gameplay/Gathering/PickupSpawner.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Player/PlayerReferenceTable.h"
#include "game/Gameplay/Shop/StagePrice.h"
#include "game/Gameplay/Shop/UpgradesStagesBalance.h"
#include "game/Infrastructure/PlayerProgress/SaveLoadService.h"

namespace {

namespace fs = std::filesystem;
using Common::ConstantsAndEnums::PickupType;
using Common::DataStructures::NumberVariables::FloatReference;
using Common::DataStructures::NumberVariables::IntReference;
using Common::DataStructures::NumberVariables::UseChoice;
using Gameplay::Gathering::ResourcesManager;

// The static is filled on the first call only, so every save of this process lands in one folder,
// which main deletes at the end.
const fs::path& BenchFolder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "chopsaurus-bench-construction-XXXXXX").string();
    // mkdtemp writes the unique name over the trailing X characters in place, which is why the
    // pattern is a mutable string. Without a folder no benchmark can run, so failure aborts.
    if (!mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return folder;
}

// A fresh save for every run of a benchmark.
fs::path FreshSave(const std::string& name) {
  // The counter is shared by all names and goes up before use, so the first save might be
  // "pull1.sqlite3" and the next "together2.sqlite3". No run reopens an earlier one's rows.
  static int runs = 0;
  return BenchFolder() / (name + std::to_string(++runs) + ".sqlite3");
}

// A world with the player standing in one site's zone, on a fresh SQLite save.
struct Site {
  // The wiring below hands out addresses of this object's own members (store, saveLoad, price0,
  // balance, spawner), so a Site must stay where it was built.
  explicit Site(const std::string& file, int price) : store(FreshSave(file)) {
    Engine::Prefs::SetStore(&store);
    ResourcesManager::Reset();
    ResourcesManager::SetSaveLoadService(&saveLoad);
    // 1 << 30 is 1,073,741,824, which still fits a 32-bit int and is far more than the 10,000
    // units a delivery run takes out.
    ResourcesManager::AddResources(PickupType::Wood, 1 << 30);

    price0.resourceTypes = {PickupType::Wood};
    price0.resourcePrices = {IntReference(UseChoice::MemoryVariable, price)};
    balance.currentStage = FloatReference::Data(&stageVariable);
    balance.stagePrices.emplace_back(&price0);
    balance.numberOfStages = 1;

    // A pickup that never reaches its target: it stays in flight.
    pickup = Engine::GameObject::Create("WoodPickup");
    pickup->SetActive(false);
    pickup->SetTag("Pickup");
    pickup->AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
    auto* core = pickup->AddComponent<Engine::SphereCollider>();
    core->SetRadius(0.2f);
    auto* item = pickup->AddComponent<Gameplay::Gathering::Pickup>();
    // Zero speed is what keeps a thrown pickup in the air, and so keeps its units booked.
    item->pullSpeed = FloatReference::Constant(0.0f);
    item->pullRadius = FloatReference::Constant(1.0f);
    item->rootOfPickup = pickup;
    item->coreOfPickup = core;
    spawner.pickupLayer = Common::ConstantsAndEnums::Layers::Pickup_ForBuilding.mask;

    auto* player = Engine::GameObject::Create("Player");
    player->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    auto* trigger = player->AddComponent<Engine::SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(0.5f);
    constructer = player->AddComponent<Gameplay::Building::BuildingConstructer>();
    constructer->woodPickup = pickup;
    constructer->pickupSpawner = &spawner;
    player->AddComponent<Gameplay::Player::PlayerReferenceTable>()->buildingConstructer = constructer;

    auto* object = Engine::GameObject::Create("Site");
    // The site stays inactive until its components are added and their fields wired, so it first
    // becomes active with a complete setup.
    object->SetActive(false);
    object->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    object->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    auto* zone = object->AddComponent<Engine::SphereCollider>();
    zone->SetIsTrigger(true);
    // The site's centre is 3 m along x. With the player at the origin, the radii 5 and 0.5 reach
    // 5.5 m, so the two triggers overlap.
    zone->SetRadius(5.0f);
    auto* stages = object->AddComponent<Gameplay::Building::BuildingStages>();
    stages->buildingType = Common::ConstantsAndEnums::Enums::BuildingType::MainBuilding;
    site = object->AddComponent<Gameplay::Building::BuildingConstruction>();
    site->buildingType = Common::ConstantsAndEnums::Enums::BuildingType::MainBuilding;
    site->buildingStages = stages;
    site->upgradesStagesBalance = &balance;
    site->spawnCountAtATime = IntReference(UseChoice::MemoryVariable, 5);
    site->pullTransform = object->transform();
    object->SetActive(true);
    world.Step(1.0f / 60.0f);
  }
  // This body runs before any member is destroyed, so the global store pointer is cleared while
  // the store it points to still exists.
  ~Site() {
    ResourcesManager::Reset();
    Engine::Prefs::SetStore(nullptr);
  }

  // Members are destroyed in reverse order, so the store, declared first, outlives the world and
  // everything else here.
  Engine::SQLitePrefsStore store;
  Infrastructure::PlayerProgress::SaveLoadService saveLoad;
  Engine::World world;
  Common::DataStructures::NumberVariables::FloatVariable stageVariable;
  Gameplay::Shop::StagePrice price0;
  Gameplay::Shop::UpgradesStagesBalance balance;
  Gameplay::Gathering::PickupSpawner spawner;
  // These three point at objects created in the constructor; Site never deletes them itself.
  Engine::GameObject* pickup = nullptr;
  Gameplay::Building::BuildingConstructer* constructer = nullptr;
  Gameplay::Building::BuildingConstruction* site = nullptr;
};

void BM_PullWith16InFlight(benchmark::State& state) {
  Site s("pull", 16 * 5);
  // InFlight counts units, not pickups: 16 pickups of 5 units make 80, which is also the whole
  // price. The loop gives up after 64 frames, about one simulated second.
  for (int frame = 0; frame < 64 && s.site->InFlight(PickupType::Wood) < 16 * 5; ++frame) s.world.Step(1.0f / 60.0f);
  if (s.site->InFlight(PickupType::Wood) != 16 * 5) {
    state.SkipWithError("the 16 pickups did not leave");
    return;
  }
  // The world is not stepped here, so nothing but Pull itself can change the bookings between
  // iterations.
  for (auto _ : state) s.site->Pull();
  state.counters["in_flight"] = s.site->InFlight(PickupType::Wood);
}
BENCHMARK(BM_PullWith16InFlight);

// Together is settled at compile time, so the timed section carries no run-time branch between the
// two ways of writing.
template <bool Together>
void Deliveries(benchmark::State& state) {
  constexpr int kDeliveries = 10000;
  std::vector<double> micros(kDeliveries);
  for (auto _ : state) {
    // With a price of 1 << 30, 10,000 single units never complete the stage, so each arrival does
    // the same kind of work.
    Site s(Together ? "together" : "apart", 1 << 30);
    auto& store = Engine::Prefs::Store();
    for (int i = 0; i < kDeliveries; ++i) {
      const auto start = std::chrono::steady_clock::now();
      if constexpr (Together) {
        s.site->Deliver(PickupType::Wood, 1);
      } else {
        ResourcesManager::AddResources(PickupType::Wood, -1);
        s.site->AddResources(PickupType::Wood, 1);
      }
      // Only this interval feeds the percentiles; building the Site is not part of it.
      micros[static_cast<std::size_t>(i)] =
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
      // True at i = 999, 1999 and so on up to 9999, ten times a pass, after the sample has been
      // stored.
      if (i % 1000 == 999) {
        state.PauseTiming();
        s.store.Checkpoint();  // a level load's checkpoint, outside the timing
        state.ResumeTiming();
      }
    }
    (void)store;
  }
  std::vector<double> sorted = micros;
  std::sort(sorted.begin(), sorted.end());
  // The index is cut down to a whole number, without interpolation: for 10,000 samples 0.99 * 9999
  // = 9899.01 picks element 9899, and 0.5 picks 4999.
  auto at = [&](double q) { return sorted[static_cast<std::size_t>(q * (sorted.size() - 1))]; };
  state.counters["max_us"] = sorted.back();
  state.counters["p99_us"] = at(0.99);
  state.counters["p50_us"] = at(0.5);
}
void BM_DeliveryTransaction(benchmark::State& state) {
  Deliveries<true>(state);
}
void BM_DeliveryWritesApart(benchmark::State& state) {
  Deliveries<false>(state);
}
// One iteration is already 10,000 deliveries, and each pass overwrites the samples, so the count
// is fixed at one.
BENCHMARK(BM_DeliveryTransaction)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeliveryWritesApart)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  BenchSupport::RatioReporter reporter;
  return BenchSupport::Main(argc, argv, reporter, {.after = [&] {
                              reporter.PrintRatio("BM_DeliveryTransaction", "BM_DeliveryWritesApart");
                              std::error_code ec;
                              // The error_code overload reports a failed removal in ec instead of
                              // throwing, and the result is ignored. If no benchmark made a save,
                              // BenchFolder creates the folder here just before it is removed.
                              fs::remove_all(BenchFolder(), ec);
                            }});
}
