#pragma once
// A component that exposes one number to value references (the ComponentVariable source).
#include "engine/Core/Behaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Common::DataStructures::NumberVariables {

class NumericComponent : public Engine::Behaviour {
public:
  [[nodiscard]] virtual float Value() = 0;
  virtual void SetValue(float value) = 0;

  static void Reflect(Engine::TypeBuilder<NumericComponent>& t);
};

}  // namespace Common::DataStructures::NumberVariables
