/*
 * Builds the text that locates a component's field by climbing from its transform towards the
 * template's root.
 */
#pragma once
// Where a content check's fault lies inside a template: "Child/Grandchild#Type.field".
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"

namespace Infrastructure::AssetManagement {

[[nodiscard]] inline std::string ComponentFieldPath(const Engine::Component& component, const char* type,
                                                    const char* field) {
  std::string path;
  // Stops before the root, whose name is left out: a component on the root itself gives
  // "#Type.field".
  for (const Engine::Transform* t = component.transform(); t && t->parent(); t = t->parent())
    path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
  return path + "#" + type + "." + field;
}

}  // namespace Infrastructure::AssetManagement
