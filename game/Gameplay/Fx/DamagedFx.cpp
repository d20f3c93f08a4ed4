#include "game/Gameplay/Fx/DamagedFx.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Tween/Tweens.h"
#include "game/Gameplay/Health/Health.h"

namespace Gameplay::Fx {

void DamagedFx::Awake() {
  if (Health::Health* h = health.Get())
    _damageSubscription = h->OnSufferDamage.Subscribe([this](Engine::Transform* author) { DamageGlow(author); });
}

void DamagedFx::Start() {
  _materials.clear();
  for (Engine::Renderer* renderer : gameObject()->GetComponentsInChildren<Engine::Renderer>(true))
    if (Engine::Material* copy = renderer->material()) _materials.emplace_back(copy);
  _tweens.assign(_materials.size(), Engine::Tween());
}

void DamagedFx::DamageGlow(Engine::Transform* /*damageAuthor*/) {
  for (std::size_t i = 0; i < _materials.size(); ++i) {
    const Engine::Ref<Engine::Material>& ref = _materials[i];
    Engine::Material* material = ref.Get();
    if (!material) continue;
    Engine::Tween& tween = _tweens[i];
    // The material's tween stays alive between flashes (no auto-kill), so a flash after the first
    // restarts it instead of building closures and a tween anew. Its start value, read once, is 1.
    if (tween.IsActive()) {
      if (tween.IsPlaying()) tween.Complete();
      material->SetFloat(FlashAmount, 1.0f);
      tween.Restart();
      continue;
    }
    material->SetFloat(FlashAmount, 1.0f);
    tween = Engine::Tweens::To([ref] { return ref ? ref->GetFloat(FlashAmount) : 0.0f; },
                               [ref](float value) {
                                 if (ref) ref->SetFloat(FlashAmount, value);
                               },
                               0.0f, FlashDurationInSeconds)
                .SetTarget(Engine::Ref<Engine::Object>(material))
                .SetAutoKill(false)
                .OnComplete([ref] {
                  if (ref) ref->SetFloat(FlashAmount, 0.0f);
                });
  }
}

void DamagedFx::OnDestroy() {
  _damageSubscription = Engine::Subscription();
  for (Engine::Tween& tween : _tweens)
    if (tween.IsActive()) tween.Kill();
  // The copies belong to their renderers and go with them.
}

void DamagedFx::Reflect(Engine::TypeBuilder<DamagedFx>& t) {
  t.Base<Engine::Behaviour>().Field("health", &DamagedFx::health).Method("DamageGlow", &DamagedFx::DamageGlow);
}

}  // namespace Gameplay::Fx

ENGINE_REGISTER_TYPE(Gameplay::Fx::DamagedFx, "DamagedFx")
