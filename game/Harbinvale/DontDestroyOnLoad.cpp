/*
 * Awake claims the class-wide instance or discards its own object, and OnDestroy gives the claim
 * up so that a later object can take it.
 */
#include "game/Harbinvale/DontDestroyOnLoad.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"

namespace Harbinvale {

void DontDestroyOnLoad::Awake() {
  if (_instance && _instance != this) {
    Engine::Destroy(gameObject());
    return;
  }
  _instance = this;
  Engine::DontDestroyOnLoad(gameObject());
}

void DontDestroyOnLoad::OnDestroy() {
  // Keeps a discarded copy from clearing the holder's claim.
  if (_instance == this) _instance = nullptr;
}

void DontDestroyOnLoad::Reflect(Engine::TypeBuilder<DontDestroyOnLoad>& t) {
  t.Base<Engine::Behaviour>();
}

}  // namespace Harbinvale

ENGINE_REGISTER_TYPE(Harbinvale::DontDestroyOnLoad, "DontDestroyOnLoad")
