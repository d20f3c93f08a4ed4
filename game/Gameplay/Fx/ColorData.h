#pragma once
// The colour variants of an enemy kind: variant i lists the materials a renderer wears in it.
#include <vector>

#include "engine/Content/DataAsset.h"
#include "engine/Core/Object.h"

namespace Engine {
class Material;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Fx {

struct Color {
  std::vector<Engine::Ref<Engine::Material>> materials;

  static void Reflect(Engine::TypeBuilder<Color>& t);
};

class ColorData final : public Engine::DataAsset {
public:
  std::vector<Color> colors;

  [[nodiscard]] int Length() const noexcept { return static_cast<int>(colors.size()); }
  // Variant `index`; the caller keeps it within 0..Length() - 1.
  [[nodiscard]] const Color& operator[](int index) const { return colors.at(static_cast<std::size_t>(index)); }

  static void Reflect(Engine::TypeBuilder<ColorData>& t);
};

}  // namespace Gameplay::Fx
