/*
 * Stores an integer behind a float interface, so a write of 3.9 reads back as 3.0.
 */
#pragma once
// A shared integer.
#include <cstdint>

#include "game/Common/DataStructures/NumberVariables/NumericDataAsset.h"

namespace Common::DataStructures::NumberVariables {

class IntVariable final : public NumericDataAsset {
public:
  std::int32_t value = 0;

  // Truncates toward zero: 3.9 stores 3, -3.9 stores -3.
  void SetValue(float v) override;
  [[nodiscard]] float GetValue() override { return static_cast<float>(value); }
  // The true flag matters: reading these bytes as a float would give a wrong number.
  [[nodiscard]] StoredNumber StoredNumberField() const override { return {&value, true}; }

  static void Reflect(Engine::TypeBuilder<IntVariable>& t);
};

}  // namespace Common::DataStructures::NumberVariables
