#include "game/Gameplay/Searching/ISearchable.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"

namespace Gameplay::Searching {

bool HasSearchTarget(const Engine::GameObject& object, SearchTargetType type) {
  // Marker objects carry a collider and one or two markers, so a scan beats any index.
  for (const auto& component : object.components()) {
    const auto* marker = dynamic_cast<const ISearchable*>(component.get());
    if (marker && !component->IsDestroyed() && marker->Kind() == type) return true;
  }
  return false;
}

void ISearchable::Reflect(Engine::TypeBuilder<ISearchable>& t) {
  t.Base<Engine::Behaviour>();
}

}  // namespace Gameplay::Searching

ENGINE_REGISTER_TYPE(Gameplay::Searching::ISearchable, "ISearchable")
