/*
 * Hides a dead creature's renderer at once and hands its root object to the engine for destruction
 * after destroyDelay seconds; either reference may be left empty.
 */
#include "game/Gameplay/Enemies/DestroyNotifier.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Render/MeshRenderer.h"

namespace Gameplay::Enemies {

void DestroyNotifier::DestroyRootAfterDelay() {
  // Only the renderer goes off here; the root and its other components stay until the delay runs
  // out.
  if (rendererToHide) rendererToHide->SetEnabled(false);
  // A delayed destroy of the engine's, so it runs whatever becomes of this component meanwhile.
  if (rootToDestroy) Engine::Destroy(rootToDestroy.Get(), destroyDelay);
}

void DestroyNotifier::Reflect(Engine::TypeBuilder<DestroyNotifier>& t) {
  t.Base<Engine::Behaviour>()
      .Field("rendererToHide", &DestroyNotifier::rendererToHide)
      .Field("rootToDestroy", &DestroyNotifier::rootToDestroy)
      .Field("destroyDelay", &DestroyNotifier::destroyDelay)
      .Method("DestroyRootAfterDelay", &DestroyNotifier::DestroyRootAfterDelay);
}

}  // namespace Gameplay::Enemies

ENGINE_REGISTER_TYPE(Gameplay::Enemies::DestroyNotifier, "DestroyNotifier")
