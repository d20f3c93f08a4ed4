#pragma once
// A data asset holding one number. A NumericReference with the DataVariable source points at this
// base, so an int, a float, a balance formula or a runtime set's size can stand wherever a shared
// number is expected.
#include "engine/Content/DataAsset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Common::DataStructures::NumberVariables {

class NumericDataAsset : public Engine::DataAsset {
public:
  virtual void SetValue(float value) = 0;
  [[nodiscard]] virtual float GetValue() = 0;

  // The field GetValue() gives as it is, for a reader that keeps its address and reads it in
  // place (a formula over this asset): a float, or an int32 when `isInt`. None for a value that
  // is computed, which must be read through GetValue().
  struct StoredNumber {
    const void* field = nullptr;
    bool isInt = false;
  };
  [[nodiscard]] virtual StoredNumber StoredNumberField() const { return {}; }

  [[nodiscard]] float ValueSqr() {
    const float v = GetValue();
    return v * v;
  }

  static void Reflect(Engine::TypeBuilder<NumericDataAsset>& t);
};

}  // namespace Common::DataStructures::NumberVariables
