#pragma once
// Reads navigation geometry from the engine's own components (colliders, mesh renderers),
// which do not know about navigation.
#include "engine/Navigation/NavMeshTypes.h"

namespace Engine {

class Component;
class NavMeshGeometry;

// Adds `component`'s shape when it is a source of the kind asked for; false when it is not.
bool CollectEngineSource(const Component& component, NavMeshCollectGeometry kind, NavMeshGeometry& out);

}  // namespace Engine
