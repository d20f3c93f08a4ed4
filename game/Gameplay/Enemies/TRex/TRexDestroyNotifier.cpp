/*
 * Subscribes to the fall in Awake and answers it with a coroutine that hides the renderers, waits
 * again and then destroys the root. The renderer list is gathered once in Awake, and _started
 * keeps the coroutine from being started twice.
 */
#include "game/Gameplay/Enemies/TRex/TRexDestroyNotifier.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Gameplay/Enemies/TRex/TRexDeathFallEvent.h"
#include "game/Gameplay/Enemies/TRex/TRexEventReferences.h"

namespace Gameplay::Enemies::TRex {

void TRexDestroyNotifier::Awake() {
  // A renderer added below this object after Awake is not in the list, so HideAndDestroy does not
  // disable it.
  for (auto* renderer : gameObject()->GetComponentsInChildren<Engine::Renderer>(true))
    _renderers.emplace_back(renderer);
  auto* references = eventReferences.Get();
  if (auto* fall = references ? references->fallEvent.Get() : nullptr)
    _fall = fall->OnTRexFall.Subscribe([this] { DestroyAfterFall(); });
}

void TRexDestroyNotifier::OnDestroy() {
  _fall.Reset();
}

void TRexDestroyNotifier::DestroyAfterFall() {
  if (_started) return;  // a second fall announcement changes nothing
  _started = true;
  StartCoroutine(HideAndDestroy());
}

Engine::Routine TRexDestroyNotifier::HideAndDestroy() {
  // With the default delays the renderers go 0.5 s after the fall and the root 0.5 + 2.5 = 3 s
  // after it.
  co_await Engine::WaitForSeconds(hideDelay);
  for (auto& renderer : _renderers) {
    // Resolved after the wait, as the reference may be empty by now. A renderer sharing its object
    // with a particle system stays enabled.
    Engine::Renderer* r = renderer.Get();
    if (r && !r->gameObject()->GetComponent<Engine::ParticleSystem>()) r->SetEnabled(false);
  }
  co_await Engine::WaitForSeconds(destroyDelay);
  if (rootToDestroy) Engine::Destroy(rootToDestroy.Get());
}

void TRexDestroyNotifier::Reflect(Engine::TypeBuilder<TRexDestroyNotifier>& t) {
  t.Base<Engine::Behaviour>()
      .Field("rootToDestroy", &TRexDestroyNotifier::rootToDestroy)
      .Field("hideDelay", &TRexDestroyNotifier::hideDelay)
      .Field("destroyDelay", &TRexDestroyNotifier::destroyDelay)
      .Field("eventReferences", &TRexDestroyNotifier::eventReferences)
      .Method("DestroyAfterFall", &TRexDestroyNotifier::DestroyAfterFall);
}

}  // namespace Gameplay::Enemies::TRex

ENGINE_REGISTER_TYPE(Gameplay::Enemies::TRex::TRexDestroyNotifier, "TRexDestroyNotifier")
