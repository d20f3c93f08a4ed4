#pragma once
// A material asset: a shader name and named properties ("_Color", "_FlashAmount"). Renderers
// share the asset until something asks for their own copy (MeshRenderer::material()).
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "engine/Content/DataAsset.h"

namespace Engine {

template <class T>
class TypeBuilder;

class Material final : public DataAsset {
public:
  std::string shader = "Standard";
  std::map<std::string, float> floats;
  std::map<std::string, glm::vec4> colors;

  [[nodiscard]] bool HasProperty(const std::string& name) const {
    return floats.contains(name) || colors.contains(name);
  }
  [[nodiscard]] float GetFloat(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats[name] = value; }
  [[nodiscard]] glm::vec4 GetColor(const std::string& name) const;
  void SetColor(const std::string& name, glm::vec4 value) { colors[name] = value; }
  // "_Color", as engines name the main colour.
  [[nodiscard]] glm::vec4 color() const { return GetColor("_Color"); }
  void SetColor(glm::vec4 value) { SetColor("_Color", value); }

  static void Reflect(TypeBuilder<Material>& t);
};

}  // namespace Engine
