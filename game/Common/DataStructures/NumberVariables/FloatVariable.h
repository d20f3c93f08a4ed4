/*
 * Holds one float that reads and writes pass through unchanged, with no rounding or clamping.
 */
#pragma once
// A shared float.
#include "game/Common/DataStructures/NumberVariables/NumericDataAsset.h"

namespace Common::DataStructures::NumberVariables {

class FloatVariable final : public NumericDataAsset {
public:
  float value = 0.0f;

  void SetValue(float v) override { value = v; }
  [[nodiscard]] float GetValue() override { return value; }
  // The address stays valid only while this asset lives.
  [[nodiscard]] StoredNumber StoredNumberField() const override { return {&value, false}; }

  static void Reflect(Engine::TypeBuilder<FloatVariable>& t);
};

}  // namespace Common::DataStructures::NumberVariables
