/*
 * Registers the three cone values by name for reflection, with no base type because the struct has
 * none.
 */
#include "game/Gameplay/WeaponSystems/StrikeVision.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::WeaponSystems {

void StrikeVision::Reflect(Engine::TypeBuilder<StrikeVision>& t) {
  t.Field("visionRadius", &StrikeVision::visionRadius)
      .Field("visionAngle", &StrikeVision::visionAngle)
      .Field("perceivedObjectsCount", &StrikeVision::perceivedObjectsCount);
}

}  // namespace Gameplay::WeaponSystems
