/*
 * Exposes the optional effect spawn point to content by name; the component has no run-time logic,
 * and the hit effect code reads the field directly.
 */
#include "game/Gameplay/WeaponSystems/TransformReferences.h"

#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"

namespace Gameplay::WeaponSystems {

void TransformReferences::Reflect(Engine::TypeBuilder<TransformReferences>& t) {
  t.Base<Engine::Behaviour>().Field("damageParticleSpawnTransform", &TransformReferences::damageParticleSpawnTransform);
}

}  // namespace Gameplay::WeaponSystems

ENGINE_REGISTER_TYPE(Gameplay::WeaponSystems::TransformReferences, "TransformReferences")
