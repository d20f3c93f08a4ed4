#pragma once
// Marks points of interest on a target; hit effects appear at damageParticleSpawnTransform
// instead of the target's own position when it is set.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::WeaponSystems {

class TransformReferences final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::Transform> damageParticleSpawnTransform;

  static void Reflect(Engine::TypeBuilder<TransformReferences>& t);
};

}  // namespace Gameplay::WeaponSystems
