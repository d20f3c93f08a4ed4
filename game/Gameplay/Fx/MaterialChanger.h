#pragma once
// Dresses renderers in one colour variant of a ColorData: an enemy wears its skin variant this way
// (every enemy is one; a spawner record's colorId picks the variant).
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
class Material;
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Fx {

class ColorData;

class MaterialChanger : public Engine::Behaviour {
public:
  std::vector<Engine::Ref<Engine::Renderer>> renderers;
  Engine::Ref<ColorData> colorAsset;

  [[nodiscard]] ColorData* GetColorData() const { return colorAsset.Get(); }
  // Every renderer wears fresh copies of variant `id`'s materials, in order. An id the colour
  // asset does not have (or no asset) is logged and changes nothing.
  void Set(int id);
  static void ChangeMats(Engine::Renderer& renderer, const std::vector<Engine::Ref<Engine::Material>>& materials);

  static void Reflect(Engine::TypeBuilder<MaterialChanger>& t);
};

}  // namespace Gameplay::Fx
