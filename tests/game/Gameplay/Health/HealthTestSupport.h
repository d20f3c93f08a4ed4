/*
 * Builds a started Health in a controlled world and logs the events it raises. HealthFixture
 * points the global Prefs at its own store and seeds the global random source before a health is
 * made. MakeHealth ties each new health to the shared maxFormula, so a maximum set through
 * SetMaxFormula reaches a health when it starts or is reset. Announcements is attached to a health
 * afterwards and turns its events into words whose order a test can compare.
 */
#pragma once
// A running world with one attacker, a memory store and a maximum-health formula ("hp"), and a
// recorder of everything a Health announces.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Gameplay/Health/Armor.h"
#include "game/Gameplay/Health/Health.h"

namespace HealthTesting {

using Common::ConstantsAndEnums::TargetType;
using Gameplay::Health::Health;

inline constexpr std::uint64_t kSeed = 20240611;
inline constexpr float kFrame = 1.0f / 60.0f;
// Default window of MakeHealth. Tests step 0.3 s to stay inside it and 0.6 s to be past it.
inline constexpr float kWindow = 0.5f;

// Everything one health announces, in order, as short words.
class Announcements {
public:
  // The callbacks hold `this`, so a recorder has to stay at one address and be alive whenever its
  // health announces something.
  explicit Announcements(Health& health) {
    // Updates are only counted and never put in `order`, so the compared sequences need not list
    // them.
    _subscriptions.push_back(health.OnUpdateHealth.Subscribe([this] { ++updates; }));
    _subscriptions.push_back(health.OnSufferDamage.Subscribe([this](Engine::Transform* author) {
      order.push_back("suffer");
      sufferAuthors.push_back(author);
    }));
    _subscriptions.push_back(health.OnDamagePopup.Subscribe([this](int amount, bool critical) {
      order.push_back("popup");
      popups.emplace_back(amount, critical);
    }));
    _subscriptions.push_back(health.OnZeroHealth.Subscribe([this] { order.push_back("zero"); }));
    _subscriptions.push_back(health.OnKilledBy.Subscribe([this](Engine::Transform* author) {
      order.push_back("killed");
      killers.push_back(author);
    }));
    _subscriptions.push_back(health.OnDisabled.Subscribe([this] { order.push_back("disabled"); }));
    health.onDamaged.AddListener([this] { order.push_back("onDamaged"); });
    health.onDeath.AddListener([this] { order.push_back("onDeath"); });
  }

  [[nodiscard]] int Count(const std::string& word) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise, so a word that was not announced gives 0.
    for (const std::string& w : order) n += w == word;
    return n;
  }

  int updates = 0;
  std::vector<std::string> order;
  std::vector<Engine::Transform*> sufferAuthors;
  std::vector<Engine::Transform*> killers;
  std::vector<std::pair<int, bool>> popups;

private:
  std::vector<Engine::Subscription> _subscriptions;
};

class HealthFixture : public ::testing::Test {
protected:
  HealthFixture() {
    Engine::Prefs::SetStore(&store);
    Engine::Random::SeedGlobal(kSeed);
    maxFormula.SetName("MaxHp");
    maxFormula.priceFormula = "hp";
    SetMaxFormula(100.0f);
    attacker = Engine::GameObject::Create("Attacker")->transform();
  }
  // This body runs before the members are destroyed, so Prefs lets go of `store` while it still
  // exists. `world` is declared first and so destroyed last, after the store is gone.
  ~HealthFixture() override { Engine::Prefs::SetStore(nullptr); }

  void SetMaxFormula(float value) {
    // The formula is just "hp", so its result is this value unchanged.
    maxFormula.variables.Set("hp", Common::DataStructures::NumberVariables::NumericReference::Memory(value));
  }

  // Wired while inactive, activated, then one frame so that it starts.
  Health* MakeHealth(TargetType type = TargetType::CreatureSmall, Gameplay::Health::Armor* armor = nullptr,
                     float window = kWindow) {
    auto* object = Engine::GameObject::Create("Target");
    object->SetActive(false);
    auto* health = object->AddComponent<Health>();
    health->maxHealth.formula.Reset(&maxFormula);
    health->targetType = type;
    health->armor.Reset(armor);
    health->invincibilityAfterHitInSeconds = Common::DataStructures::NumberVariables::FloatReference::Constant(window);
    object->SetActive(true);
    world.Step(kFrame);
    return health;
  }

  // Sets the hit points without a reaction and without a critical draw.
  static void SetHpSilently(Health& health, int hp) {
    // Going from 100 to 50 gives (50 - 100) / 100 = -0.5. The health must have started, because
    // before that its maximum is 0.
    health.AddHealthByPercentage(static_cast<float>(hp - health.GetCurrentHp()) / static_cast<float>(health.GetMaxHp()),
                                 nullptr);
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(health.GetCurrentHp(), hp);
  }

  // The first critical draw of a health started right after SeedGlobal(seed).
  [[nodiscard]] static double FirstDraw(std::uint64_t seed = kSeed) {
    // Mirrors the seeding in two steps: the first number of the global source seeds the health's
    // own one. It holds only if nothing else draws from the global source in between.
    Engine::Random global(seed);
    Engine::Random own(static_cast<std::uint64_t>(global.Next()));
    return own.NextDouble();
  }

  Engine::World world;
  Engine::MemoryPrefsStore store;
  Common::BalanceScripts::BalanceFormula maxFormula;
  Engine::Transform* attacker = nullptr;
};

}  // namespace HealthTesting
