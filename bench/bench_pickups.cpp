// The steady pickup cycle through the pool: drop next to a picker -> fly -> pick -> the root goes
// off after the disabling delay and the pool holds the copy again. Every heap allocation made on
// that path is counted (global operator new is replaced below) and reported per cycle:
//   BM_CycleNPC      a villager's picker (consumes only), no level list: the pickup's own path;
//   BM_CycleListed   the same with the level's list of live pickups set;
//   BM_CyclePlayer   the player's picker: the resource is added and saved, the event raised,
//                    the flash played on the player's materials and the vibration given.
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"
#include "bench/support/RatioReporter.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Gameplay/Fx/DamagedFx.h"
#include "game/Gameplay/Gathering/PickerNPC.h"
#include "game/Gameplay/Gathering/PickerPlayer.h"
#include "game/Gameplay/Gathering/Pickup.h"
#include "game/Gameplay/Gathering/PickupSpawner.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Searching/SearchTargetPickupPicker.h"
#include "game/Harbinvale/IHaptics.h"
#include "game/Harbinvale/MyVibration.h"
#include "game/Infrastructure/PlayerProgress/SaveLoadService.h"
#include "game/Infrastructure/Services/ObjectPool/ObjectPool.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/Services/ServiceRegistrator.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return operator new(size, align);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace {

namespace Layers = Common::ConstantsAndEnums::Layers;
using Common::DataStructures::NumberVariables::FloatReference;
using Common::DataStructures::NumberVariables::IntReference;
using Common::DataStructures::NumberVariables::UseChoice;
using Gameplay::Gathering::Pickup;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPoolSize = 4;

enum class Picker { NPC, Listed, Player };

// Counts vibrations instead of recording them: a growing record would be the bench's own
// allocations, not the cycle's.
struct CountingHaptics final : Harbinvale::IHaptics {
  void Play(Common::ConstantsAndEnums::MyHapticTypes /*type*/) override { ++played; }
  long long played = 0;
};

// A floor, a picker with its marker, a pool of wood pickups with pooled visuals, and a spawner
// without push, spin or pulling delay. Drops land inside the pick radius.
struct Scene {
  explicit Scene(Picker kind) {
    Engine::Prefs::SetStore(&store);
    Gameplay::Gathering::ResourcesManager::Reset();
    Gameplay::Gathering::ResourcesManager::SetSaveLoadService(&saveLoad);
    Harbinvale::MyVibration::SetDevice(&haptics);
    woodEvent.SetName("WoodChanged");

    auto* floor = Engine::GameObject::Create("Floor");
    floor->SetLayer(Layers::Floor.index);
    floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<Engine::BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});

    visual = Engine::GameObject::Create("WoodVisual");
    visual->SetActive(false);
    visual->AddComponent<Engine::MeshRenderer>();

    pickupTemplate = Engine::GameObject::Create("WoodPickup");
    pickupTemplate->SetActive(false);
    pickupTemplate->AddComponent<Engine::Rigidbody>();
    auto* core = Engine::GameObject::Create("Core");
    core->transform()->SetParent(pickupTemplate->transform(), false);
    auto* collider = core->AddComponent<Engine::SphereCollider>();
    collider->SetRadius(0.2f);
    auto* pickup = core->AddComponent<Pickup>();
    pickup->pickupVisual = visual;
    pickup->pullRadius = FloatReference::Constant(10.0f);
    pickup->pullSpeed = FloatReference::Constant(6.0f);
    pickup->pickupResourceEvent = &woodEvent;
    if (kind != Picker::NPC) pickup->levelResourceVisualPickups = &livePickups;
    pickup->rootOfPickup = pickupTemplate;
    pickup->coreOfPickup = collider;
    pickup->pickupPickedDisablingDelayInSeconds = FloatReference::Constant(0.0f);

    // Pickups find the pool of their visuals in the service container, as in the game.
    auto container = std::make_shared<Infrastructure::Services::ServiceContainer>();
    Infrastructure::Services::ServiceRegistrator(*container)
        .RegisterSingle<Infrastructure::Services::ObjectPool::IObjectPool>(pool);
    Infrastructure::Services::ServiceContext::Reset();
    Infrastructure::Services::ServiceContext::Initialize(container);

    pool->CreatePool(*pickupTemplate, kPoolSize, pickupTemplate->GetInstanceID());
    pool->CreatePool(*visual, kPoolSize, visual->GetInstanceID());
    spawner.pullingStartDelay = FloatReference::Constant(0.0f);
    spawner.pickupLayer = Layers::Pickup_ForPlayer.mask;
    spawner.groundLayer = Layers::Floor.mask;
    spawner.SetPickupObjectPool(pool.get());

    auto* picker = Engine::GameObject::Create("Picker");
    picker->SetActive(false);
    picker->transform()->SetPosition({1.0f, 0.2f, 0.0f});
    Gameplay::Gathering::Picker* component = nullptr;
    if (kind == Picker::Player) {
      auto* player = picker->AddComponent<Gameplay::Gathering::PickerPlayer>();
      auto* body = Engine::GameObject::Create("Body");
      body->transform()->SetParent(picker->transform(), false);
      skin.SetFloat(Gameplay::Fx::DamagedFx::FlashAmount, 0.0f);
      body->AddComponent<Engine::MeshRenderer>()->sharedMaterials = {&skin};
      player->damagedFx = picker->AddComponent<Gameplay::Fx::DamagedFx>();
      component = player;
    } else {
      component = picker->AddComponent<Gameplay::Gathering::PickerNPC>();
    }
    component->pickRadius = FloatReference::Constant(0.5f);
    component->maximumPickCount = IntReference(UseChoice::MemoryVariable, 8);
    component->pickupLayer = {Common::ConstantsAndEnums::LayerController::Layers::PickupForPlayer};
    auto* marker = Engine::GameObject::Create("Marker");
    marker->SetLayer(Layers::Searching.index);
    marker->transform()->SetParent(picker->transform(), false);
    auto* trigger = marker->AddComponent<Engine::SphereCollider>();
    trigger->SetIsTrigger(true);
    marker->AddComponent<Gameplay::Searching::SearchTargetPickupPicker>();
    picker->SetActive(true);
    world.StepFrames(2);
  }

  ~Scene() {
    Infrastructure::Services::ServiceContext::Reset();
    Harbinvale::MyVibration::SetDevice(nullptr);
    Gameplay::Gathering::ResourcesManager::Reset();
    Engine::Prefs::SetStore(nullptr);
  }

  // One drop, then frames until its root is off again. Returns the frames it took.
  int Cycle() {
    Engine::GameObject* instance = spawner.DropPickup(1, *pickupTemplate, {0.0f, 0.2f, 0.0f}, nullptr, nullptr);
    int frames = 0;
    while (instance->activeSelf() && frames < 600) {
      world.Step(kFrame);
      ++frames;
    }
    return frames;
  }

  Engine::World world;
  Engine::MemoryPrefsStore store;
  Infrastructure::PlayerProgress::SaveLoadService saveLoad;
  CountingHaptics haptics;
  Common::GameEvents::GameEvent woodEvent;
  Common::DataStructures::RuntimeSets::RuntimeListTargetIDs livePickups;
  Engine::Material skin;
  std::shared_ptr<Infrastructure::Services::ObjectPool::ObjectPool> pool =
      std::make_shared<Infrastructure::Services::ObjectPool::ObjectPool>();
  Gameplay::Gathering::PickupSpawner spawner;
  Engine::GameObject* visual = nullptr;
  Engine::GameObject* pickupTemplate = nullptr;
};

void RunCycle(benchmark::State& state, Picker kind) {
  Scene scene(kind);
  for (int i = 0; i < 16; ++i) scene.Cycle();  // warm up: buffers, pools and caches at their size
  long long frames = 0;
  const long long before = g_allocations.load();
  for (auto _ : state) frames += scene.Cycle();
  const long long allocations = g_allocations.load() - before;
  const double cycles = static_cast<double>(state.iterations());
  state.counters["allocs_per_cycle"] = static_cast<double>(allocations) / cycles;
  state.counters["frames_per_cycle"] = static_cast<double>(frames) / cycles;
  state.counters["haptics"] = static_cast<double>(scene.haptics.played);
}

void BM_CycleNPC(benchmark::State& state) {
  RunCycle(state, Picker::NPC);
}
void BM_CycleListed(benchmark::State& state) {
  RunCycle(state, Picker::Listed);
}
void BM_CyclePlayer(benchmark::State& state) {
  RunCycle(state, Picker::Player);
}
BENCHMARK(BM_CycleNPC);
BENCHMARK(BM_CycleListed);
BENCHMARK(BM_CyclePlayer);

}  // namespace

int main(int argc, char** argv) {
  BenchSupport::RatioReporter reporter;
  return BenchSupport::Main(argc, argv, reporter,
                            {
                                .after = [&] { reporter.PrintRatio("BM_CyclePlayer", "BM_CycleNPC"); },
                            });
}
