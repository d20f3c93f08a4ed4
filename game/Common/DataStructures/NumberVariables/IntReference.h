#pragma once
// An integer a designer sets: a constant typed in place, a shared IntVariable, or a runtime slot.
// A value record: copies are independent (but a DataVariable copy still writes the same asset).
// A write to a constant stores the value, with a warning every time.
#include <cstdint>
#include <memory>

#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/VariableReference.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Common::DataStructures::NumberVariables {

class IntVariable;
struct NumericReference;

struct IntReference : VariableReference<std::int32_t, IntVariable, ConstantWrite::WarnAndStore> {
  IntReference() = default;
  // Gives a DataVariable reference a fresh private IntVariable, then assigns `value` through
  // SetValue (so a Constant reference built this way logs "Constant value modified" once).
  IntReference(UseChoice choice, int value);

  // DataVariable: detaches from the shared asset by taking a fresh private IntVariable;
  // any other choice: clears dataVariable.
  void Init();

  [[nodiscard]] int Value() const;
  // Constant: logs "Constant value modified" and stores the value (always, even when equal).
  void SetValue(int value);
  [[nodiscard]] float Evaluate() const { return static_cast<float>(Value()); }

  [[nodiscard]] explicit operator int() const { return Value(); }
  // Same choice and data asset; constant and memory slot as floats; other fields empty.
  [[nodiscard]] operator NumericReference() const;

  static void Reflect(Engine::TypeBuilder<IntReference>& t);

private:
  // Keeps the private variable of Init() or the constructor alive for this record and its copies.
  std::shared_ptr<IntVariable> _ownVariable;
};

}  // namespace Common::DataStructures::NumberVariables
