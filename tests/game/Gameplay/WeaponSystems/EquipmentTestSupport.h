/*
 * Lets equipment code run against an in-memory weapon catalogue. A test first calls Add to fill an
 * entry; GetWeaponData and the CreateWeapon overloads then look that entry up or build from it.
 * The overloads end in a single one that does the copying and records the call in created and
 * parents, so a test can check both how many weapons were built and where. The other factory
 * methods fail the running test when called. MakeSlot wires a slot to a factory, and Held and
 * Shown read back what the slot ended up with.
 */
#pragma once
// A small weapon catalogue for equipment tests: each weapon is a template object (a Weapon on the
// root, its model renderer on a child) with static data whose damage formula is a constant, and a
// fake game factory that copies the template under the slot and fills the Weapon from the data,
// counting what it built.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Core/EnumNames.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Instantiate.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/ConstantsAndEnums/WeaponId.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Gameplay/StaticData/WeaponStaticData.h"
#include "game/Gameplay/WeaponSystems/Weapon.h"
#include "game/Gameplay/WeaponSystems/WeaponSlot.h"
#include "game/Infrastructure/Factory/IGameFactory.h"

namespace EquipmentTesting {

using Common::ConstantsAndEnums::WeaponId;
using Common::ConstantsAndEnums::WeaponType;
using Gameplay::StaticData::WeaponStaticData;
using Gameplay::WeaponSystems::Weapon;
using Gameplay::WeaponSystems::WeaponSlot;

// One weapon of the catalogue: its template, formula and static data.
struct CatalogueEntry {
  Engine::GameObject* prefab = nullptr;
  // Owned here because the data below holds only a raw pointer to it. Members are destroyed in
  // reverse order, so the data goes before the formula it points to.
  std::unique_ptr<Common::BalanceScripts::BalanceFormula> formula;
  // On the heap so that the reference Add returns stays valid while more weapons are added.
  std::unique_ptr<WeaponStaticData> data;
};

class FakeGameFactory final : public Infrastructure::Factory::IGameFactory {
public:
  // Adds a weapon whose damage is `damage`, critical chance `critical` percent.
  WeaponStaticData& Add(WeaponId id, WeaponType type, float damage, bool special = false, float critical = 0.0f,
                        bool ignoresArmor = false) {
    // Creates the entry or reuses an existing one. Adding the same id again replaces its formula
    // and data, which invalidates references returned by the earlier Add, so add each id once and
    // change the returned data instead.
    CatalogueEntry& entry = _catalogue[id];
    entry.prefab = Engine::GameObject::Create("Template " + Engine::EnumToString(id));
    auto* weapon = entry.prefab->AddComponent<Weapon>();
    weapon->weaponType = type;
    weapon->isWeaponSpecial = special;
    // The renderer sits on its own object so the model can be hidden without deactivating the
    // weapon; Shown reads that object's flag.
    auto* model = Engine::GameObject::Create("Model");
    model->transform()->SetParent(entry.prefab->transform(), false);
    weapon->weaponRenderer = model->AddComponent<Engine::MeshRenderer>();
    entry.formula = std::make_unique<Common::BalanceScripts::BalanceFormula>();
    // to_string writes six decimals, so 12.5 becomes "12.500000": a formula with no variables that
    // yields the same damage wherever it is evaluated.
    entry.formula->priceFormula = std::to_string(damage);
    entry.data = std::make_unique<WeaponStaticData>();
    entry.data->weaponId = id;
    entry.data->weaponType = type;
    // The Weapon component, not its object, is the prefab, which is why Instantiate in
    // CreateWeapon hands back a Weapon directly.
    entry.data->weaponPrefab = weapon;
    entry.data->damage = entry.formula.get();
    entry.data->criticalChance = Common::DataStructures::NumberVariables::FloatReference::Constant(critical);
    entry.data->isIgnoringArmor = ignoresArmor;
    return *entry.data;
  }

  // Throws std::out_of_range for an id that was never added. The reference is mutable: changes
  // made through it show up in weapons built afterwards, since CreateWeapon reads the data at
  // build time.
  [[nodiscard]] WeaponStaticData& Data(WeaponId id) { return *_catalogue.at(id).data; }

  // Grows by one per weapon whichever overload was called, in step with parents.
  int created = 0;
  std::vector<Engine::Transform*> parents;  // where each weapon was built

  WeaponStaticData& GetWeaponData(WeaponId weaponId) override { return Data(weaponId); }
  Weapon* CreateWeapon(WeaponId weaponId, Engine::Transform* parent) override {
    return CreateWeapon(Data(weaponId), parent);
  }
  Weapon* CreateWeapon(const WeaponStaticData& weaponData, Engine::Transform* parent) override {
    Weapon* weapon = Engine::Instantiate(*weaponData.weaponPrefab.Get(), parent);
    // Add leaves weaponId unset on the template, so the copy gets it here, and Held depends on it.
    // Type and the special flag were set on the template itself.
    weapon->weaponId = weaponData.weaponId;
    weapon->damageFormula = weaponData.damage;
    weapon->criticalChance = weaponData.criticalChance;
    // Add does not set hitFx; a test that wants a hit effect sets it on the returned data before
    // the weapon is built.
    weapon->damageParticle = weaponData.hitFx;
    weapon->isIgnoringArmor = weaponData.isIgnoringArmor;
    ++created;
    parents.push_back(parent);
    return weapon;
  }
  Weapon* CreateWeapon(const WeaponStaticData& weaponData, std::function<float()> customFormulaValue,
                       Engine::Transform* parent) override {
    // Goes through the plain overload, so the weapon is counted once, and only then switches it to
    // the caller's function.
    Weapon* weapon = CreateWeapon(weaponData, parent);
    weapon->customFormula = true;
    weapon->CustomFormulaValue = std::move(customFormulaValue);
    return weapon;
  }

  // Not used by equipment.
  Gameplay::Player::Player* CreatePlayer(Engine::Transform&, Engine::Transform*, const Gameplay::Levels::Level&,
                                         Engine::Camera*, bool) override {
    return Unused<Gameplay::Player::Player>();
  }
  Gameplay::Levels::Level* CreateLevel(const Gameplay::Levels::Level&, Engine::Transform*) override {
    return Unused<Gameplay::Levels::Level>();
  }
  Engine::Camera* CreateMainCamera(Engine::Transform*) override { return Unused<Engine::Camera>(); }
  std::vector<Engine::VirtualCamera*> CreateVirtualCameras(Engine::Transform*,
                                                           const Gameplay::Levels::Level&) override {
    // The null result is dropped because this method returns a vector; the call is made for the
    // failure it reports.
    Unused<void>();
    return {};
  }
  Engine::GameObject* CreateAutoGatheringUI(Engine::Transform*) override { return Unused<Engine::GameObject>(); }
  Engine::GameObject* CreateStealthUI(Engine::Transform*) override { return Unused<Engine::GameObject>(); }
  Engine::GameObject* CreateEmptyObject(const std::string&, glm::vec3) override { return Unused<Engine::GameObject>(); }
  Engine::GameObject* CreateObject(const Engine::GameObject&, glm::vec3, glm::quat, Engine::Transform*) override {
    return Unused<Engine::GameObject>();
  }
  Engine::GameObject* CreateMerchant(const Engine::Transform&, Engine::Transform*) override {
    return Unused<Engine::GameObject>();
  }
  Gameplay::StaticData::CountdownObjectSpawnerData* CreateCorpseSpawnData() override {
    return Unused<Gameplay::StaticData::CountdownObjectSpawnerData>();
  }
  Gameplay::StaticData::CountdownObjectSpawnerData* CreateNPCSpawnData() override {
    return Unused<Gameplay::StaticData::CountdownObjectSpawnerData>();
  }
  Gameplay::StaticData::CountdownObjectSpawnerData* CreateMerchantSpawnData() override {
    return Unused<Gameplay::StaticData::CountdownObjectSpawnerData>();
  }
  void CreatePooledParticleSystems(Infrastructure::Services::ObjectPool::IObjectPool&) override { Unused<void>(); }
  void CreatePooledPickups(Infrastructure::Services::ObjectPool::IObjectPool&) override { Unused<void>(); }
  Common::GameEvents::ListenerBasic* CreateListener(Engine::GameObject&, Common::GameEvents::GameEvent&) override {
    return Unused<Common::GameEvents::ListenerBasic>();
  }

private:
  template <class T>
  T* Unused() {
    // ADD_FAILURE is not fatal: the test is marked failed but keeps running, and the caller
    // receives null. T only gives that null its type.
    ADD_FAILURE() << "equipment called a factory method it has no business with";
    return nullptr;
  }

  std::map<WeaponId, CatalogueEntry> _catalogue;
};

// A slot on a new object `name` under `parent` (a root when null), knowing `factory`.
inline WeaponSlot* MakeSlot(const std::string& name, Engine::Transform* parent,
                            Infrastructure::Factory::IGameFactory* factory) {
  auto* object = Engine::GameObject::Create(name);
  if (parent) object->transform()->SetParent(parent, false);
  auto* slot = object->AddComponent<WeaponSlot>();
  slot->Construct(factory);
  return slot;
}

// The id of the slot's weapon, None when it is empty.
[[nodiscard]] inline WeaponId Held(const WeaponSlot* slot) {
  // A null slot and an empty slot both give None, so a test that must tell them apart has to check
  // the slot itself.
  const Weapon* weapon = slot ? slot->equippedWeapon.Get() : nullptr;
  return weapon ? weapon->weaponId : WeaponId::None;
}

// Whether the slot's weapon model is shown.
[[nodiscard]] inline bool Shown(const WeaponSlot* slot) {
  const Weapon* weapon = slot->equippedWeapon.Get();
  // Throws instead of returning false, so a missing weapon cannot pass for a hidden one. Unlike
  // Held, this needs a non-null slot.
  if (!weapon || !weapon->weaponRenderer) throw std::logic_error("slot without a weapon model");
  return weapon->weaponRenderer->gameObject()->activeSelf();
}

}  // namespace EquipmentTesting
