// The damage flash: every hit of the health sets "_FlashAmount" to 1 on the object's own material
// copies and fades it to exactly 0 over a quarter second; a second hit completes the first flash.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Tween/TweenManager.h"
#include "engine/Tween/Tweens.h"
#include "game/Gameplay/Fx/DamagedFx.h"
#include "game/Gameplay/Health/Health.h"

namespace {

using Gameplay::Fx::DamagedFx;

constexpr float kFrame = 1.0f / 60.0f;

class DamagedFxTest : public ::testing::Test {
protected:
  DamagedFxTest() {
    shared.SetName("Skin");
    shared.SetFloat(DamagedFx::FlashAmount, 0.0f);
    auto* body = Engine::GameObject::Create("Creature");
    body->SetActive(false);
    health = body->AddComponent<Gameplay::Health::Health>();
    fx = body->AddComponent<DamagedFx>();
    fx->health = health;
    for (const char* part : {"Head", "Tail"}) {
      auto* child = Engine::GameObject::Create(part);
      child->transform()->SetParent(body->transform(), false);
      child->AddComponent<Engine::MeshRenderer>()->sharedMaterials = {&shared};
    }
    body->SetActive(true);
    world.Step(kFrame);  // Start takes the copies
  }

  [[nodiscard]] float Flash(std::size_t i) const { return fx->Materials().at(i)->GetFloat(DamagedFx::FlashAmount); }

  Engine::World world;
  Engine::Material shared;
  Gameplay::Health::Health* health = nullptr;
  DamagedFx* fx = nullptr;
};

TEST_F(DamagedFxTest, AHitFlashesEveryOwnCopyAndFadesToExactlyZero) {
  ASSERT_EQ(fx->Materials().size(), 2u);
  EXPECT_NE(fx->Materials()[0].Get(), &shared);
  health->OnSufferDamage.Invoke(nullptr);
  EXPECT_FLOAT_EQ(Flash(0), 1.0f);
  EXPECT_FLOAT_EQ(Flash(1), 1.0f);
  world.StepSeconds(0.1f);
  EXPECT_GT(Flash(0), 0.0f);
  EXPECT_LT(Flash(0), 1.0f);
  world.StepSeconds(0.2f);
  EXPECT_EQ(Flash(0), 0.0f);
  EXPECT_EQ(Flash(1), 0.0f);
  EXPECT_FLOAT_EQ(shared.GetFloat(DamagedFx::FlashAmount), 0.0f) << "the shared material never flashes";
}

TEST_F(DamagedFxTest, ASecondHitWithinTheFlashStartsAgainFromFull) {
  fx->DamageGlow(nullptr);
  world.StepSeconds(0.15f);
  const float midway = Flash(0);
  ASSERT_LT(midway, 1.0f);
  fx->DamageGlow(nullptr);
  EXPECT_FLOAT_EQ(Flash(0), 1.0f);
  // The new flash runs its full quarter second from now, not what was left of the first.
  world.StepSeconds(0.15f);
  EXPECT_GT(Flash(0), 0.0f);
  world.StepSeconds(0.15f);
  EXPECT_EQ(Flash(0), 0.0f);
}

TEST_F(DamagedFxTest, LaterFlashesFlashAndFadeAgainWhateverEndedTheLastOne) {
  // The flash's tween outlives its fade; whoever ends it in the meantime must not stop the next.
  struct Case {
    const char* name;
    std::function<void()> end;
  };
  const Case cases[] = {
      {"faded out", [this] { world.StepSeconds(0.3f); }},
      {"every tween killed", [] { Engine::Tweens::Manager().KillAll(); }},
      {"the material's tweens killed",
       [this] { Engine::Tweens::Manager().Kill(Engine::Ref<Engine::Object>(fx->Materials()[0].Get())); }},
  };
  for (const Case& c : cases) {
    fx->DamageGlow(nullptr);
    world.StepSeconds(0.1f);
    c.end();
    for (int flash = 0; flash < 2; ++flash) {
      fx->DamageGlow(nullptr);
      EXPECT_FLOAT_EQ(Flash(0), 1.0f) << c.name;
      world.StepSeconds(0.1f);
      EXPECT_GT(Flash(0), 0.0f) << c.name;
      EXPECT_LT(Flash(0), 1.0f) << c.name;
      world.StepSeconds(0.2f);
      EXPECT_EQ(Flash(0), 0.0f) << c.name;
      EXPECT_EQ(Flash(1), 0.0f) << c.name;
    }
  }
}

}  // namespace
