#include "game/Gameplay/Gathering/ResourceParticles.h"

#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Instantiate.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Render/ParticleSystem.h"

namespace Gameplay::Gathering {

void ResourceParticles::Start() {
  _mainCamera = Engine::Camera::main();
}

Engine::Routine ResourceParticles::SpawnParticlesAfterDelay() {
  co_await Engine::WaitForSeconds(puffDelay.Value());
  SpawnParticles();
}

void ResourceParticles::SpawnParticles() {
  if (!puffParticle) return;
  const glm::vec3 raise(0.0f, puffYOsset.Value(), 0.0f);
  for (const auto& point : particlesSpawnPoints) {
    if (!point) continue;
    Engine::GameObject* puff = Engine::Instantiate(*puffParticle->gameObject(), point->transform()->position() + raise,
                                                   glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // A level starts while its main camera is still switched off: look again when it was not there.
    if (!_mainCamera) _mainCamera = Engine::Camera::main();
    ProjectToCameraPlane(*puff->transform(), _mainCamera.Get());
    puff->SetActive(true);  // a copy of an inactive template is born inactive
    auto* particles = puff->GetComponent<Engine::ParticleSystem>();
    if (particles) particles->Play();
    // Nothing else keeps the copy (the source goes before it ends): it goes once it has played
    // out, after its duration and the lifetime of its last particles. A looping puff would never
    // end; it goes after one round too.
    Engine::Destroy(puff, particles ? particles->duration + particles->startLifetime : 0.0f);
  }
}

void ResourceParticles::ProjectToCameraPlane(Engine::Transform& transform, const Engine::Camera* camera) {
  if (!camera) return;
  const glm::vec3 forward = glm::normalize(camera->forward());
  glm::vec3 up = transform.up() - glm::dot(transform.up(), forward) * forward;
  // Looking straight down the up axis leaves no up in the plane: take the camera's own.
  if (glm::length(up) < 1e-4f) up = camera->transform()->up();
  transform.LookAt(transform.position() + forward, glm::normalize(up));
}

void ResourceParticles::Reflect(Engine::TypeBuilder<ResourceParticles>& t) {
  t.Base<AResourceParticles>()
      .Field("puffParticle", &ResourceParticles::puffParticle)
      .Field("particlesSpawnPoints", &ResourceParticles::particlesSpawnPoints)
      .Field("puffYOsset", &ResourceParticles::puffYOsset)
      .Field("puffDelay", &ResourceParticles::puffDelay)
      .NonNegative();
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::ResourceParticles, "ResourceParticles")
