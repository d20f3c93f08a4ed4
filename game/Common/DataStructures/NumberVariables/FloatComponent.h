#pragma once
// A number kept on a scene object, e.g. an enemy's runtime level read by its formulas.
#include "game/Common/DataStructures/NumberVariables/NumericComponent.h"

namespace Common::DataStructures::NumberVariables {

class FloatComponent final : public NumericComponent {
public:
  float value = 0.0f;

  [[nodiscard]] float Value() override { return value; }
  void SetValue(float v) override { value = v; }

  static void Reflect(Engine::TypeBuilder<FloatComponent>& t);
};

}  // namespace Common::DataStructures::NumberVariables
