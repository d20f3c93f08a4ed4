#pragma once
// The perception cone of one kind of strike: everything within visionRadius of the origin whose
// horizontal direction from it makes a cosine with the looking direction above visionAngle
// (0 = the front half, 0.5 = a 120-degree cone, below -1 = all around). At most
// perceivedObjectsCount colliders are considered at once.
namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::WeaponSystems {

struct StrikeVision {
  float visionRadius = 0.0f;
  float visionAngle = 0.0f;
  int perceivedObjectsCount = 0;

  static void Reflect(Engine::TypeBuilder<StrikeVision>& t);
};

}  // namespace Gameplay::WeaponSystems
