/*
 * Gathers world-space geometry from scene objects, builds a mesh from it and lends that mesh to
 * the world's navigation service. A build walks the object trees, adds the current obstacle holes,
 * and swaps the result in only once it has succeeded. The surface keeps its own reference to the
 * mesh, so disabling withdraws it from the service and enabling offers it again without a rebuild.
 * The service asserts that such changes happen outside its navigation step.
 */
#include "engine/Navigation/NavMeshSurface.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"
#include "engine/Navigation/INavMeshSource.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Navigation/NavMeshGeometry.h"
#include "engine/Navigation/NavMeshObstacle.h"
#include "engine/Navigation/NavMeshSourceAdapters.h"
#include "engine/Navigation/NavigationService.h"
#include "engine/Reflection/Reflection.h"

namespace Engine {
namespace {

// An inactive object ends the walk for its whole subtree, whereas an unwanted layer, an agent or
// an obstacle skips just that object and its children are still visited. Mask 5 (binary 101)
// admits layers 0 and 2.
void CollectFrom(const GameObject& object, unsigned int layerMask, NavMeshCollectGeometry kind, NavMeshGeometry& out) {
  if (!object.activeInHierarchy()) return;
  const bool layerWanted = ((layerMask >> static_cast<unsigned int>(object.layer())) & 1u) != 0;
  if (layerWanted && !object.GetComponent<NavMeshAgent>() && !object.GetComponent<NavMeshObstacle>()) {
    for (const auto& component : object.components()) {
      if (component->IsDestroyed()) continue;
      if (const auto* behaviour = dynamic_cast<const Behaviour*>(component.get()); behaviour && !behaviour->enabled())
        continue;
      // A component that describes its own geometry takes precedence and is not also read by the
      // engine adapters, which would add it twice.
      if (const auto* source = dynamic_cast<const INavMeshSource*>(component.get()))
        source->CollectNavMeshGeometry(kind, out);
      else
        CollectEngineSource(*component, kind, out);
    }
  }
  for (const Transform* child : object.transform()->children()) CollectFrom(*child->gameObject(), layerMask, kind, out);
}

}  // namespace

void NavMeshSurface::CollectGeometry(NavMeshGeometry& out) const {
  const auto mask = static_cast<unsigned int>(layerMask);
  if (collectObjects == CollectObjects::Children) {
    CollectFrom(*gameObject(), mask, useGeometry, out);
    return;
  }
  World* world = World::Current();
  if (!world) return;
  for (const auto& scene : world->scenes().loadedScenes())
    for (const Transform* root : scene->RootTransforms()) CollectFrom(*root->gameObject(), mask, useGeometry, out);
}

bool NavMeshSurface::BuildNavMesh() {
  World* world = World::Current();
  if (!world) {
    Log::Error("NavMeshSurface " + gameObject()->name() + ": no running world to build in");
    return false;
  }
  // The service registry holds weak references, so this shared pointer helps keep the service
  // alive; it is kept for later builds.
  if (!_service) _service = NavigationService::Acquire(*world);
  NavMeshGeometry geometry;
  CollectGeometry(geometry);
  if (geometry.empty()) {
    Log::Warning("NavMeshSurface " + gameObject()->name() +
                 ": nothing to build from; check collectObjects, layerMask and useGeometry");
    return false;
  }
  std::vector<NavMeshCarveShape> carves;
  // This refreshes the obstacles first, so the holes match where they stand now.
  _service->CollectCarveShapes(carves);
  NavMeshBuildReport report;
  std::shared_ptr<NavMeshData> built = NavMeshData::Build(settings, std::move(geometry), carves, &report);
  if (!built) return false;
  if (report.polyCount == 0)
    Log::Warning("NavMeshSurface " + gameObject()->name() + ": the build found no walkable ground");
  // The old mesh stays in use until this point, so the early returns above leave it untouched. A
  // mesh without polygons gets this far and replaces it.
  if (_data) _service->RemoveData(_data.get());
  _data = std::move(built);
  _report = report;
  // While disabled, the mesh is only stored, and OnEnable hands it over later.
  if (isActiveAndEnabled()) _service->AddData(_data);
  return true;
}

void NavMeshSurface::RemoveData() {
  if (_data && _service) _service->RemoveData(_data.get());
  _data.reset();
  _report = {};
}

void NavMeshSurface::OnEnable() {
  // Adding puts the mesh last in the service's list and makes it active, so re-enabling a surface
  // puts it ahead of the others. Before the first build there is nothing to add.
  if (_data && _service) _service->AddData(_data);
}

void NavMeshSurface::OnDisable() {
  if (_data && _service) _service->RemoveData(_data.get());
}

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& t) {
  t.Base<Behaviour>()
      .Field("settings", &NavMeshSurface::settings)
      .Field("collectObjects", &NavMeshSurface::collectObjects)
      .Field("layerMask", &NavMeshSurface::layerMask)
      .Field("useGeometry", &NavMeshSurface::useGeometry)
      .Method("BuildNavMesh", &NavMeshSurface::BuildFromDesigner)
      .Method("RemoveData", &NavMeshSurface::RemoveData);
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::NavMeshSurface, "NavMeshSurface")
