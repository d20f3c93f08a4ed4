#pragma once
// A running world with a scanner on an owner at the origin looking along +Z, an axe of settable
// damage in its hand slot, an amplifier next to it, and a factory of targets: a small sphere
// collider on a layer with a Health of 100000 hit points and no after-hit window. Haptics go to a
// recorder; a real object pool is registered in the service context for hit effects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Vision/Vision.h"
#include "game/Gameplay/WeaponSystems/HitScanner.h"
#include "game/Gameplay/WeaponSystems/Weapon.h"
#include "game/Gameplay/WeaponSystems/WeaponAmplification.h"
#include "game/Gameplay/WeaponSystems/WeaponAmplifier.h"
#include "game/Gameplay/WeaponSystems/WeaponSlot.h"
#include "game/Harbinvale/IHaptics.h"
#include "game/Harbinvale/MyVibration.h"
#include "game/Infrastructure/Services/ObjectPool/ObjectPool.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/Services/ServiceRegistrator.h"

namespace HitScannerTesting {

namespace Layers = Common::ConstantsAndEnums::Layers;
using Common::ConstantsAndEnums::LayerInfo;
using Common::ConstantsAndEnums::TargetType;
using Common::DataStructures::NumberVariables::FloatReference;
using Gameplay::Health::Health;
using Gameplay::Vision::Vision;
using Gameplay::WeaponSystems::HitScanner;
using Gameplay::WeaponSystems::Weapon;
using Gameplay::WeaponSystems::WeaponAmplification;
using Gameplay::WeaponSystems::WeaponAmplifier;
using Gameplay::WeaponSystems::WeaponSlot;
using LayerFlag = Common::ConstantsAndEnums::LayerController::Layers;

inline constexpr std::uint64_t kSeed = 77123;
inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr int kMaxHp = 100000;

// A point on the ground at `degrees` from +Z (positive towards +X) and `distance` from the origin.
[[nodiscard]] inline glm::vec3 Polar(float degrees, float distance) {
  const float radians = glm::radians(degrees);
  return {std::sin(radians) * distance, 0.0f, std::cos(radians) * distance};
}

// The numbers of one perception cone.
struct Cone {
  float radius;
  float angle;  // cosine threshold
  int count;
};

inline void Configure(Vision& vision, Cone cone) {
  vision.visionRadius = FloatReference::Constant(cone.radius);
  vision.visionAngle = FloatReference::Constant(cone.angle);
  vision.perceivedObjectsCount.constantValue = cone.count;
}

class HitScannerFixture : public ::testing::Test {
protected:
  HitScannerFixture() {
    Harbinvale::MyVibration::SetDevice(&haptics);
    auto container = std::make_shared<Infrastructure::Services::ServiceContainer>();
    Infrastructure::Services::ServiceRegistrator(*container)
        .RegisterSingle<Infrastructure::Services::ObjectPool::IObjectPool>(pool);
    Infrastructure::Services::ServiceContext::Reset();
    Infrastructure::Services::ServiceContext::Initialize(container);
  }

  // Each call starts from a fresh world, so a table of cases can build one scene per case.
  void Build(Cone forward = {3.0f, 0.5f, 16}, Cone kick = {1.5f, 0.0f, 16}, Cone around = {2.0f, -1.0f, 16}) {
    _world.reset();
    _world = std::make_unique<Engine::World>();
    Engine::Prefs::SetStore(&store);
    haptics.played.clear();
    Configure(forwardVision, forward);
    Configure(kickVision, kick);
    Configure(aroundVision, around);
    Engine::Random::SeedGlobal(kSeed);
    maxFormula.SetName("MaxHp");
    maxFormula.priceFormula = "hp";
    maxFormula.variables.Set(
        "hp", Common::DataStructures::NumberVariables::NumericReference::Memory(static_cast<float>(kMaxHp)));

    owner = Engine::GameObject::Create("Player");
    owner->SetActive(false);
    scanner = owner->AddComponent<HitScanner>();
    amplifier = owner->AddComponent<WeaponAmplifier>();
    auto* hand = Engine::GameObject::Create("Hand");
    hand->transform()->SetParent(owner->transform(), false);
    slot = hand->AddComponent<WeaponSlot>();
    auto* axe = Engine::GameObject::Create("Axe");
    axe->transform()->SetParent(hand->transform(), false);
    weapon = axe->AddComponent<Weapon>();
    weapon->customFormula = true;
    weapon->CustomFormulaValue = [this] { return damage; };
    weapon->criticalChance = FloatReference::Constant(0.0f);
    slot->equippedWeapon = weapon;

    scanner->hitAuthor = TargetType::Player;
    scanner->authorRootTransform = owner->transform();
    scanner->vision = &forwardVision;
    scanner->visionKick = &kickVision;
    scanner->vision360 = &aroundVision;
    scanner->weaponSlot = slot;
    scanner->layersToHit = {LayerFlag::Enemy, LayerFlag::Resource};
    owner->SetActive(true);
    world().Step(kFrame);
  }

  ~HitScannerFixture() override {
    _world.reset();
    Infrastructure::Services::ServiceContext::Reset();
    Harbinvale::MyVibration::SetDevice(nullptr);
    Engine::Prefs::SetStore(nullptr);
  }

  Health* AddTarget(glm::vec3 position, LayerInfo layer = Layers::Enemy, const std::string& name = "Target") {
    auto* object = Engine::GameObject::Create(name);
    object->SetActive(false);
    object->SetLayer(layer.index);
    object->transform()->SetPosition(position);
    object->AddComponent<Engine::SphereCollider>()->SetRadius(0.25f);
    Health* health = object->AddComponent<Health>();
    health->maxHealth.formula.Reset(&maxFormula);
    health->targetType = TargetType::CreatureSmall;
    health->invincibilityAfterHitInSeconds = FloatReference::Constant(0.0f);
    object->SetActive(true);
    return health;
  }

  // Starts new healths and puts new colliders into the physics world.
  void Settle() { world().Step(kFrame); }

  [[nodiscard]] static int Lost(const Health& health) { return kMaxHp - health.GetCurrentHp(); }

  [[nodiscard]] Engine::World& world() { return *_world; }

  Engine::MemoryPrefsStore store;
  Harbinvale::RecordingHaptics haptics;
  std::shared_ptr<Infrastructure::Services::ObjectPool::ObjectPool> pool =
      std::make_shared<Infrastructure::Services::ObjectPool::ObjectPool>();
  Vision forwardVision;
  Vision kickVision;
  Vision aroundVision;
  Common::BalanceScripts::BalanceFormula maxFormula;
  Engine::GameObject* owner = nullptr;
  HitScanner* scanner = nullptr;
  WeaponAmplifier* amplifier = nullptr;
  WeaponSlot* slot = nullptr;
  Weapon* weapon = nullptr;
  float damage = 9.0f;  // 9: no spread, so a hit is exactly 9

private:
  std::unique_ptr<Engine::World> _world = std::make_unique<Engine::World>();
};

}  // namespace HitScannerTesting
