/*
 * Looks up material properties by name without adding missing ones, and describes the asset's
 * fields for loading and cloning.
 */
#include "engine/Render/Material.h"

#include "engine/Reflection/Reflection.h"

namespace Engine {

float Material::GetFloat(const std::string& name) const {
  auto it = floats.find(name);
  return it == floats.end() ? 0.0f : it->second;
}

// A name that is not in the map reads as white with alpha 1.
glm::vec4 Material::GetColor(const std::string& name) const {
  auto it = colors.find(name);
  return it == colors.end() ? glm::vec4(1.0f) : it->second;
}

void Material::Reflect(TypeBuilder<Material>& t) {
  t.Base<DataAsset>()
      .Field("shader", &Material::shader)
      .Field("floats", &Material::floats)
      .Field("colors", &Material::colors);
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::Material, "Material")
