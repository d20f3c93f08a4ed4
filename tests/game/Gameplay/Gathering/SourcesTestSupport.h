/*
 * Builds small gathering scenes and moves them forward in fixed steps, so that a test can break a
 * tree and look at the result at a chosen moment. The fixture's constructor installs the services
 * before a test body creates its objects. A test then makes trees, markers or enemies, steps once
 * so that they start, hurts them through Hit and steps on by the delays below. The trees share one
 * maximum-health formula, pickup spawner, remaining-resources list, pair of templates and
 * destroyed counter, so these add up over all trees of a test. The fixture's destructor clears the
 * service context again.
 */
#pragma once
// A running world stepped one physics step (0.02 s) per frame, with a service context holding a
// real timer service and a still joystick, and builders for the pieces of resource gathering: a
// complete tree (every companion wired as a template would), a player marker, enemies with
// health, and a player with movement for automatic gathering.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Common/DataStructures/NumberVariables/IntReference.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Common/GameEvents/IGameEventListener.h"
#include "game/Gameplay/Enemies/Enemy.h"
#include "game/Gameplay/Gathering/Pickup.h"
#include "game/Gameplay/Gathering/PickupSpawner.h"
#include "game/Gameplay/Gathering/ResourceColliderDisablerDelayedListener.h"
#include "game/Gameplay/Gathering/ResourceColliderToTriggerListener.h"
#include "game/Gameplay/Gathering/ResourceDelayedDestroy.h"
#include "game/Gameplay/Gathering/ResourceParticles.h"
#include "game/Gameplay/Gathering/ResourceRenderDelayedDisablerListener.h"
#include "game/Gameplay/Gathering/ResourceSource.h"
#include "game/Gameplay/Gathering/ResourceSpawnDelayedNotifier.h"
#include "game/Gameplay/Gathering/ResourceSubscribeUnsubscriber.h"
#include "game/Gameplay/Gathering/ResourceVisualSwitch.h"
#include "game/Gameplay/Gathering/TreeFallAnimator.h"
#include "game/Gameplay/Gathering/TreeFallDamage.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Movement/MoverSimple.h"
#include "game/Gameplay/Movement/RotatorByVelocity.h"
#include "game/Gameplay/Player/IInputService.h"
#include "game/Gameplay/Player/PlayerMove.h"
#include "game/Gameplay/Searching/SearchTargetPlayer.h"
#include "game/Gameplay/Searching/SearchTargetResourceSource.h"
#include "game/Gameplay/Shop/ItemSpawner.h"
#include "game/Infrastructure/ICoroutineRunner.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/Services/ServiceRegistrator.h"
#include "game/Infrastructure/Services/Timer/TimerService.h"

namespace SourcesTesting {

namespace Layers = Common::ConstantsAndEnums::Layers;
using Common::ConstantsAndEnums::PickupType;
using Common::ConstantsAndEnums::TargetType;
using Common::DataStructures::NumberVariables::FloatReference;
using Common::DataStructures::NumberVariables::IntReference;
using Common::DataStructures::NumberVariables::NumericReference;
using Common::DataStructures::RuntimeSets::RuntimeListTargetIDs;
using Common::DataStructures::RuntimeSets::TargetID;
using Gameplay::Health::Health;
using LayerFlag = Common::ConstantsAndEnums::LayerController::Layers;
namespace G = Gameplay::Gathering;

// Delays are best chosen as multiples of this step: 0.2 s is 10 frames. StepSeconds adds a half
// before it cuts to a whole number, so a quotient that comes out as 24.999 still gives 25 frames.
inline constexpr float kStep = 0.02f;  // one frame = one physics step
inline constexpr int kMaxHp = 100;

// The delays of the test tree, apart from each other so that each step shows on its own.
inline constexpr float kPuffDelay = 0.2f;
// Counted in steps from the break, the six delays are 10, 20, 25, 50, 75 and 100. The fall has to
// end before the collider delay does, or the trunk would be gone before it could land on anything.
inline constexpr float kFallDuration = 0.4f;
inline constexpr float kSpawnDelay = 0.5f;
// Leaves 0.6 s after the fall ends. A test that waits 0.5 s and then walks bodies through for
// three passes of 0.08 s is done at 0.74 s, still inside this time.
inline constexpr float kColliderDelay = 1.0f;
inline constexpr float kRendererDelay = 1.5f;
inline constexpr float kDestroyDelay = 2.0f;

// Both axes stay at zero, also after DisableInput or EnableInput, so a player driven through this
// service gets no push from the stick.
class StillStick final : public Gameplay::Player::IInputService {
public:
  [[nodiscard]] float Horizontal() const override { return 0.0f; }
  [[nodiscard]] float Vertical() const override { return 0.0f; }
  void EnableInput() override {}
  void DisableInput() override {}
};

class Runner final : public Engine::Behaviour, public Infrastructure::ICoroutineRunner {
public:
  // The qualified call reaches the engine's own StartCoroutine. Without `Behaviour::` the call
  // would find this override again and recurse without end. StopCoroutine below is qualified for
  // the same reason.
  Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override {
    return Behaviour::StartCoroutine(std::move(routine));
  }
  void StopCoroutine(Engine::RoutineHandle handle) override { Behaviour::StopCoroutine(handle); }
};

// Counts from zero and never resets itself, so a test that raises an event in several stages has
// to compare with the earlier count.
class RaiseCounter final : public Common::GameEvents::IGameEventListener {
public:
  void OnEventRaised() override { ++raised; }
  int raised = 0;
};

// Every piece of one tree.
struct Tree {
  // These raw pointers are usable only while the tree exists. A broken tree is set up to go after
  // kDestroyDelay, so a test that steps that far has to ask `alive` before it touches them.
  Engine::GameObject* object = nullptr;
  Health* health = nullptr;
  G::ResourceSource* source = nullptr;
  Engine::BoxCollider* trunk = nullptr;
  Engine::MeshRenderer* renderer = nullptr;
  G::ResourceSubscribeUnsubscriber* listEntry = nullptr;
  G::TreeFallDamage* fallDamage = nullptr;
  Engine::GameObject* whole = nullptr;
  Engine::GameObject* broken = nullptr;
  Engine::GameObject* searchTarget = nullptr;
  Engine::Ref<Engine::GameObject> alive;  // empty once destroyed
};

// Derived fixtures may use the service context in their own constructors, since this one has
// finished by then.
class SourcesFixture : public ::testing::Test {
protected:
  SourcesFixture() {
    // The formula is the single variable `hp`, held at 100, so each Health that AddHealth sets up
    // has a maximum of kMaxHp. Damage given in percent therefore equals points: 30 % is 30.
    maxFormula.SetName("MaxHp");
    maxFormula.priceFormula = "hp";
    maxFormula.variables.Set("hp", NumericReference::Memory(static_cast<float>(kMaxHp)));
    pickupSpawner.SetName("PickupSpawner");

    Engine::GameObject* runnerObject = Engine::GameObject::Create("Bootstrapper");
    // The runner has to exist before the timer service, which takes it by reference.
    runner = runnerObject->AddComponent<Runner>();
    timers = std::make_shared<Infrastructure::Services::Timer::TimerService>(*runner);
    auto container = std::make_shared<Infrastructure::Services::ServiceContainer>();
    Infrastructure::Services::ServiceRegistrator registrator(*container);
    registrator.RegisterSingle<Infrastructure::Services::Timer::ITimerService>(timers);
    registrator.RegisterSingle<Gameplay::Player::IInputService>(std::make_shared<StillStick>());
    // Drops a context that an earlier test may have left, so that the objects of this test find
    // only the services registered above.
    Infrastructure::Services::ServiceContext::Reset();
    Infrastructure::Services::ServiceContext::Initialize(container);

    // The pickup every tree drops, kept inactive so that it is only a template.
    pickupTemplate = Engine::GameObject::Create("Log");
    pickupTemplate->SetActive(false);
    pickupTemplate->AddComponent<G::Pickup>();
    puffTemplate = Engine::GameObject::Create("Puff");
    puffTemplate->SetActive(false);
    // With playOnAwake off the particles do not start merely because the system becomes active;
    // something has to play them.
    puffTemplate->AddComponent<Engine::ParticleSystem>()->playOnAwake = false;
  }
  ~SourcesFixture() override { Infrastructure::Services::ServiceContext::Reset(); }

  // Takes whole frames of kStep, one by default. Tests step once after building a scene so that
  // its objects have started before they are hit.
  void Step(int frames = 1) { world.StepFrames(frames, kStep); }
  // Steps until `seconds` of game time have passed since the last call's start.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }

  // The formula is passed by address, so changing maxFormula affects each health made here. The
  // zero window keeps a health from staying invincible after a hit, so a test can hit it again
  // without waiting.
  Health* AddHealth(Engine::GameObject* object) {
    Health* health = object->AddComponent<Health>();
    health->maxHealth.formula.Reset(&maxFormula);
    health->targetType = TargetType::CreatureSmall;
    health->invincibilityAfterHitInSeconds = FloatReference::Constant(0.0f);
    return health;
  }

  // A complete tree at `position`: a 1 × 4 × 1 trunk on the Resource layer with every companion.
  Tree MakeTree(glm::vec3 position, PickupType type = PickupType::Wood, const std::string& name = "Tree") {
    Tree tree;
    tree.object = Engine::GameObject::Create(name);
    // Kept inactive while it is put together, so that no component wakes up with its references
    // still empty.
    tree.object->SetActive(false);
    tree.object->SetLayer(Layers::Resource.index);
    tree.object->transform()->SetPosition(position);
    tree.trunk = tree.object->AddComponent<Engine::BoxCollider>();
    // With the centre raised by 2, the 4 high box reaches from y 0 to y 4 above the position, so
    // the object's origin is at the foot of the trunk. Laid along +z the same box covers z 0 to 4,
    // with its middle at z 2.
    tree.trunk->SetSize({1.0f, 4.0f, 1.0f});
    tree.trunk->SetCenter({0.0f, 2.0f, 0.0f});
    tree.renderer = tree.object->AddComponent<Engine::MeshRenderer>();
    tree.health = AddHealth(tree.object);

    tree.source = tree.object->AddComponent<G::ResourceSource>();
    tree.source->resourceType = type;
    tree.source->health = tree.health;
    // The listener captures the fixture and adds to one counter, so with two trees broken
    // destroyedCalls is 2 and does not tell which tree called.
    tree.source->destroyed.AddListener([this] { ++destroyedCalls; });

    auto* particles = tree.object->AddComponent<G::ResourceParticles>();
    particles->puffParticle = puffTemplate->GetComponent<Engine::ParticleSystem>();
    // The tree itself is the only spawn point, so the puff's place follows from the tree's
    // position and the offset of 1.5.
    particles->particlesSpawnPoints = {Engine::Ref<Engine::GameObject>(tree.object)};
    particles->puffYOsset = FloatReference::Constant(1.5f);
    particles->puffDelay = FloatReference::Constant(kPuffDelay);
    tree.source->resourceParticleSpawner = particles;

    auto* animator = tree.object->AddComponent<G::TreeFallAnimator>();
    // The search is set to 10 units, the Player layer and the SearchTargetPlayer type.
    // MakePlayerMarker supplies both the layer and the component; a marker lacking either would
    // not fit these settings.
    animator->searchRadius = FloatReference::Constant(10.0f);
    animator->targetTypeReference = Gameplay::Searching::SearchTargetType::SearchTargetPlayer;
    animator->playerLayer = {LayerFlag::Player};
    animator->animationDuration = FloatReference::Constant(kFallDuration);
    tree.source->resourceAnimator = animator;

    auto* toTrigger = tree.object->AddComponent<G::ResourceColliderToTriggerListener>();
    // The same trunk is handed to two listeners: this one is for turning it into a trigger, the
    // next for switching it off after kColliderDelay. A test that reads the trunk has to know
    // which of the two has already acted.
    toTrigger->colliders = {Engine::Ref<Engine::Collider>(tree.trunk)};
    auto* colliderDisabler = tree.object->AddComponent<G::ResourceColliderDisablerDelayedListener>();
    colliderDisabler->colliders = {Engine::Ref<Engine::Collider>(tree.trunk)};
    colliderDisabler->colliderDisableDelay = FloatReference::Constant(kColliderDelay);
    auto* renderDisabler = tree.object->AddComponent<G::ResourceRenderDelayedDisablerListener>();
    renderDisabler->renderers = {Engine::Ref<Engine::Renderer>(tree.renderer)};
    renderDisabler->resourceRenderersDisableDelay = FloatReference::Constant(kRendererDelay);
    tree.object->AddComponent<G::ResourceDelayedDestroy>()->resourceDestroyDelay =
        FloatReference::Constant(kDestroyDelay);

    // The drop runs along a chain: the notifier waits kSpawnDelay, then the item spawner is to
    // spawn `pickup` through the shared pickupSpawner. The item spawner is made first because the
    // notifier needs a pointer to it.
    auto* itemSpawner = tree.object->AddComponent<Gameplay::Shop::ItemSpawner>();
    itemSpawner->pickup = pickupTemplate;
    itemSpawner->spawner = &pickupSpawner;
    // One pickup for each broken tree, so a second drop shows up as a wrong count.
    itemSpawner->pickupSpawnCount = IntReference(Common::DataStructures::NumberVariables::UseChoice::Constant, 1);
    auto* notifier = tree.object->AddComponent<G::ResourceSpawnDelayedNotifier>();
    notifier->resourceSpawner = itemSpawner;
    notifier->resourceSpawnDelay = FloatReference::Constant(kSpawnDelay);

    tree.listEntry = tree.object->AddComponent<G::ResourceSubscribeUnsubscriber>();
    // The list entry is Rock whatever `type` says, so a test that reads the list finds Rock even
    // for a Wood tree. `type` reaches only the ResourceSource.
    tree.listEntry->resourceType = TargetType::Rock;
    tree.listEntry->levelResourceSourcesRemaining = &resourcesLeft;

    tree.fallDamage = tree.object->AddComponent<G::TreeFallDamage>();
    tree.fallDamage->resourceSource = tree.source;
    // Of a maximum of 100 this takes 30, and two trees falling on one enemy take 60.
    tree.fallDamage->treeFallEnemyDamagePercentage = FloatReference::Constant(30.0f);

    tree.whole = Engine::GameObject::Create("Whole");
    tree.whole->transform()->SetParent(tree.object->transform(), false);
    tree.broken = Engine::GameObject::Create("Stump");
    tree.broken->transform()->SetParent(tree.object->transform(), false);
    // The stump starts hidden and the whole tree visible, which is the state before the break; the
    // visual switch gets both, to exchange them.
    tree.broken->SetActive(false);
    tree.searchTarget = Engine::GameObject::Create("SearchTarget");
    tree.searchTarget->transform()->SetParent(tree.object->transform(), false);
    // The search marker is a child on its own layer, apart from the trunk on the Resource layer,
    // so searching and physical contact can be told apart. As a trigger it blocks no bodies.
    tree.searchTarget->SetLayer(Layers::Searching.index);
    auto* marker = tree.searchTarget->AddComponent<Engine::SphereCollider>();
    marker->SetRadius(0.8f);
    marker->SetIsTrigger(true);
    tree.searchTarget->AddComponent<Gameplay::Searching::SearchTargetResourceSource>();
    auto* visualSwitch = tree.object->AddComponent<G::ResourceVisualSwitch>();
    visualSwitch->whole = tree.whole;
    visualSwitch->destroyed = tree.broken;
    visualSwitch->searchTarget = tree.searchTarget;

    // Activation comes last, when every reference is set, because the components may wake up at
    // this moment.
    tree.object->SetActive(true);
    tree.alive = tree.object;
    return tree;
  }

  // A player marker as trees and vision search for it: a sphere on the Player layer.
  Engine::GameObject* MakePlayerMarker(glm::vec3 position) {
    auto* object = Engine::GameObject::Create("PlayerMarker");
    object->SetLayer(Layers::Player.index);
    object->transform()->SetPosition(position);
    object->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
    object->AddComponent<Gameplay::Searching::SearchTargetPlayer>();
    return object;
  }

  // An enemy body: a kinematic sphere on the Enemy layer with an Enemy and a Health.
  Health* MakeEnemy(glm::vec3 position, const std::string& name = "Raptor", bool withEnemy = true) {
    auto* object = Engine::GameObject::Create(name);
    object->SetActive(false);
    object->SetLayer(Layers::Enemy.index);
    object->transform()->SetPosition(position);
    object->AddComponent<Engine::SphereCollider>()->SetRadius(0.4f);
    // Kinematic, so gravity and collisions do not move it and it stays where a test puts it. The
    // body is still needed for a moving collider to take part in contacts.
    object->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    // Without the Enemy component the body keeps its layer, collider and health, so a test can
    // show that the component itself decides.
    if (withEnemy) object->AddComponent<Gameplay::Enemies::Enemy>();
    Health* health = AddHealth(object);
    object->SetActive(true);
    return health;
  }

  // Hurts with an author, so that the health reacts (and announces zero when it gets there).
  void Hit(Health& health, int damage) { health.AddHealth(-damage, attacker(), 0.0f, true); }

  // Made at the first call and then reused, so that all hits have the same author. If that object
  // has been destroyed the reference is empty and the next call makes a new one.
  [[nodiscard]] Engine::Transform* attacker() {
    if (!_attacker) _attacker = Engine::GameObject::Create("Attacker")->transform();
    return _attacker.Get();
  }

  // Each object has one transform, so going over the transforms counts it once. The whole name has
  // to match: "Tree" does not count "TreeA".
  [[nodiscard]] static int CountNamed(const std::string& name) {
    int count = 0;
    for (auto* t : Engine::FindObjectsOfType<Engine::Transform>(true)) count += t->gameObject()->name() == name;
    return count;
  }

  // Declared first, so it exists before the constructor body creates objects and is destroyed
  // after the other members.
  Engine::World world;
  Common::BalanceScripts::BalanceFormula maxFormula;
  G::PickupSpawner pickupSpawner;
  // Shared by all trees of a test, so its count covers them together.
  RuntimeListTargetIDs resourcesLeft;
  Runner* runner = nullptr;
  std::shared_ptr<Infrastructure::Services::Timer::TimerService> timers;
  Engine::GameObject* pickupTemplate = nullptr;
  Engine::GameObject* puffTemplate = nullptr;
  int destroyedCalls = 0;

private:
  Engine::Ref<Engine::Transform> _attacker;
};

}  // namespace SourcesTesting
