/*
 * Builds the shared set-up for tests that drop, pull and consume pickups. The fixture's
 * constructor points process-wide services (prefs store, random generator, resource manager,
 * vibration device, service context) at its own members and then fills its world; the destructor
 * detaches them again. Because those services are global, only one fixture can be alive at a time.
 * A test typically calls CreatePools, adds pickers or markers, steps the world, and drops through
 * the spawner. It then reads the outcome from the pickup, the live list, the listener, the
 * recorded haptics and the resource manager.
 */
#pragma once
// A running world with a floor (top at y = 0), the real object pool registered in the service
// container, one wood pickup template with a pooled visual, a pickup spawner without push or spin,
// and a factory of pickers and picker markers. Resources are saved to a memory store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Common/DataStructures/NumberVariables/IntReference.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Common/GameEvents/IGameEventListener.h"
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

namespace PickupTesting {

namespace Layers = Common::ConstantsAndEnums::Layers;
using Common::ConstantsAndEnums::PickupType;
using Common::DataStructures::NumberVariables::FloatReference;
using Common::DataStructures::NumberVariables::IntReference;
using Common::DataStructures::NumberVariables::UseChoice;
using Common::DataStructures::RuntimeSets::RuntimeListTargetIDs;
using Gameplay::Gathering::PickerNPC;
using Gameplay::Gathering::PickerPlayer;
using Gameplay::Gathering::Pickup;
using Gameplay::Gathering::PickupSpawner;
using Gameplay::Gathering::ResourcesManager;
using Infrastructure::Services::ObjectPool::ObjectPool;
using LayerFlag = Common::ConstantsAndEnums::LayerController::Layers;

inline constexpr float kFrame = 1.0f / 60.0f;
// Given to the spawner as its default, so a test can step to just short of it; tests that need an
// immediate flight set the spawner's delay to 0.
inline constexpr float kPullDelay = 0.5f;
// Time from a pickup's consumption until its root goes inactive and its pool can hand it out
// again.
inline constexpr float kDisablingDelay = 0.2f;

// Counts the raises of one event.
class CountingListener final : public Common::GameEvents::IGameEventListener {
public:
  void OnEventRaised() override { ++raised; }
  int raised = 0;
};

// Templates, events and lists refer to each other by raw pointer, and the fixture's members own or
// outlive what they point to. The world is a default-initialised member, so it exists before the
// constructor body creates the first object.
class PickupFixture : public ::testing::Test {
protected:
  PickupFixture() {
    Engine::Prefs::SetStore(&store);
    // A fixed seed gives each test the same random numbers, such as the yaw of a drop without a
    // parent.
    Engine::Random::SeedGlobal(4242);
    // Clears what an earlier test left in this static manager before it gets this fixture's
    // service.
    ResourcesManager::Reset();
    ResourcesManager::SetSaveLoadService(&saveLoad);
    Harbinvale::MyVibration::SetDevice(&haptics);

    pool = std::make_shared<ObjectPool>();
    auto container = std::make_shared<Infrastructure::Services::ServiceContainer>();
    Infrastructure::Services::ServiceRegistrator(*container)
        .RegisterSingle<Infrastructure::Services::ObjectPool::IObjectPool>(pool);
    // Drops any container from an earlier test before this one's is installed.
    Infrastructure::Services::ServiceContext::Reset();
    Infrastructure::Services::ServiceContext::Initialize(container);

    woodEvent.SetName("WoodChanged");
    woodEvent.AddListener(&woodListener);
    livePickups.SetName("LevelResourceVisualPickups");

    auto* floor = Engine::GameObject::Create("Floor");
    floor->SetLayer(Layers::Floor.index);
    floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    // A box of height 1 centred at y = -0.5 spans -1 to 0, which puts the surface at y = 0.
    floor->AddComponent<Engine::BoxCollider>()->SetSize({100.0f, 1.0f, 100.0f});

    visualTemplate = Engine::GameObject::Create("WoodVisual");
    visualTemplate->SetActive(false);
    visualTemplate->AddComponent<Engine::MeshRenderer>();

    // Must follow the creation of visualTemplate, whose pointer MakePickupTemplate copies into the
    // pickup.
    pickupTemplate = MakePickupTemplate("WoodPickup", PickupType::Wood);

    spawner.SetName("PickupSpawnerForPlayer");
    spawner.pullingStartDelay = FloatReference::Constant(kPullDelay);
    spawner.pickupLayer = Layers::Pickup_ForPlayer.mask;
    spawner.groundLayer = Layers::Floor.mask;
    // The spawner gets a plain pointer to the same pool that the container serves; the shared
    // pointer in the fixture keeps it alive.
    spawner.SetPickupObjectPool(pool.get());
  }

  ~PickupFixture() override {
    // The world goes first, while the event, the live list, the pool and the services that its
    // objects point to still exist. Left to member destruction, it would go after the pool and the
    // live list.
    _world.reset();
    Infrastructure::Services::ServiceContext::Reset();
    // The device and the prefs store are members about to be destroyed, so the global pointers to
    // them are cleared.
    Harbinvale::MyVibration::SetDevice(nullptr);
    ResourcesManager::Reset();
    Engine::Prefs::SetStore(nullptr);
  }

  // An inactive template: root with the "Pickup" tag and a body, child "Core" with the collider
  // and the Pickup, which shows the wood visual.
  Engine::GameObject* MakePickupTemplate(const std::string& name, PickupType type) {
    auto* root = Engine::GameObject::Create(name);
    // Inactive before any part is added, so the Pickup is not enabled while its fields are still
    // unset; the core below is parented first for the same reason.
    root->SetActive(false);
    root->SetTag("Pickup");
    root->AddComponent<Engine::Rigidbody>();
    auto* core = Engine::GameObject::Create("Core");
    core->transform()->SetParent(root->transform(), false);
    auto* collider = core->AddComponent<Engine::SphereCollider>();
    collider->SetRadius(0.2f);
    auto* pickup = core->AddComponent<Pickup>();
    pickup->pickupType = type;
    pickup->pickupVisual = visualTemplate;
    // Reaches the test markers, at most 6 units away, but not a target placed 50 units off.
    pickup->pullRadius = FloatReference::Constant(20.0f);
    pickup->pullSpeed = FloatReference::Constant(4.0f);
    pickup->pickupResourceEvent = &woodEvent;
    pickup->levelResourceVisualPickups = &livePickups;
    // The root is the object that is pooled and switched off after the delay; the core is the
    // collider that is disabled at the moment of consumption.
    pickup->rootOfPickup = root;
    pickup->coreOfPickup = collider;
    pickup->pickupPickedDisablingDelayInSeconds = FloatReference::Constant(kDisablingDelay);
    return root;
  }

  // Each pool is keyed by its template's instance ID, the same key the tests use to look up a free
  // copy. The size counts copies of each: after CreatePools(1), a second simultaneous drop has to
  // make a new object.
  void CreatePools(int size) {
    pool->CreatePool(*pickupTemplate, size, pickupTemplate->GetInstanceID());
    pool->CreatePool(*visualTemplate, size, visualTemplate->GetInstanceID());
  }

  // A picker marker the pickups fly to: a trigger on the Searching layer.
  Engine::GameObject* AddMarker(const std::string& name, glm::vec3 position) {
    auto* marker = Engine::GameObject::Create(name);
    marker->SetLayer(Layers::Searching.index);
    marker->transform()->SetPosition(position);
    auto* trigger = marker->AddComponent<Engine::SphereCollider>();
    // As a trigger, the marker can be found by a search without physically stopping the pickups
    // that fly to it.
    trigger->SetIsTrigger(true);
    trigger->SetRadius(0.3f);
    marker->AddComponent<Gameplay::Searching::SearchTargetPickupPicker>();
    return marker;
  }

  // A picker of `T` at `position` with its marker as a child.
  template <class T>
  T* AddPicker(glm::vec3 position, float pickRadius = 0.6f, int maximumPickCount = 8) {
    auto* object = Engine::GameObject::Create("Picker");
    // Kept inactive until radius, cap, layer and marker are in place, so the picker does not start
    // with default values.
    object->SetActive(false);
    object->transform()->SetPosition(position);
    T* picker = object->AddComponent<T>();
    picker->pickRadius = FloatReference::Constant(pickRadius);
    picker->maximumPickCount = IntReference(UseChoice::MemoryVariable, maximumPickCount);
    picker->pickupLayer = {LayerFlag::PickupForPlayer};
    // The marker is created at the picker's own position and keeps its world position when
    // parented, so it ends up centred on the picker as child 0.
    AddMarker("PickerMarker", position)->transform()->SetParent(object->transform(), true);
    object->SetActive(true);
    return picker;
  }

  // The Pickup sits on the "Core" child, not on the root that DropPickup returns, hence the search
  // through the children.
  [[nodiscard]] static Pickup& PickupOf(Engine::GameObject& instance) {
    Pickup* pickup = instance.GetComponentInChildren<Pickup>(true);
    EXPECT_NE(pickup, nullptr);
    return *pickup;
  }

  [[nodiscard]] Engine::World& world() { return *_world; }

  Engine::MemoryPrefsStore store;
  Infrastructure::PlayerProgress::SaveLoadService saveLoad;
  Harbinvale::RecordingHaptics haptics;
  // Held by pointer so that the destructor can end the world before the other members go.
  std::unique_ptr<Engine::World> _world = std::make_unique<Engine::World>();
  std::shared_ptr<ObjectPool> pool;
  Common::GameEvents::GameEvent woodEvent;
  CountingListener woodListener;
  RuntimeListTargetIDs livePickups;
  Engine::GameObject* visualTemplate = nullptr;
  Engine::GameObject* pickupTemplate = nullptr;
  PickupSpawner spawner;
};

}  // namespace PickupTesting
