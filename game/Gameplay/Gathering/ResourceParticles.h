#pragma once
// The puff of a broken source: puffDelay seconds after the break, one puffParticle at every spawn
// point (raised by puffYOsset, unrotated), turned to face the main camera's plane and played.
#include <vector>

#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Gameplay/Gathering/AResourceParticles.h"

namespace Engine {
class Camera;
class GameObject;
class ParticleSystem;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Gathering {

class ResourceParticles final : public AResourceParticles {
public:
  Engine::Ref<Engine::ParticleSystem> puffParticle;  // template
  std::vector<Engine::Ref<Engine::GameObject>> particlesSpawnPoints;
  Common::DataStructures::NumberVariables::FloatReference puffYOsset;  // metres up
  Common::DataStructures::NumberVariables::FloatReference puffDelay;   // seconds

  [[nodiscard]] Engine::Routine SpawnParticlesAfterDelay() override;

  // Turns `transform` to face the camera's view plane: its forward becomes the camera's forward,
  // its up the world-up direction projected onto that plane.
  static void ProjectToCameraPlane(Engine::Transform& transform, const Engine::Camera* camera);

  static void Reflect(Engine::TypeBuilder<ResourceParticles>& t);

protected:
  void Start() override;

private:
  void SpawnParticles();

  Engine::Ref<Engine::Camera> _mainCamera;
};

}  // namespace Gameplay::Gathering
