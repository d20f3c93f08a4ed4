#pragma once
// A float a designer sets: a constant typed in place, a shared FloatVariable, or a runtime slot.
// A reference object: copies of a FloatReference share one state, so a write through any copy is
// seen by all of them (Clone() gives an independent one). Copies made by Instantiate are
// independent, like every other field of a template.
#include <memory>

#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/VariableReference.h"

namespace Engine {
template <class T>
class TypeBuilder;
template <class T>
struct CodecFor;
class FieldCodec;
}  // namespace Engine

namespace Common::DataStructures::NumberVariables {

class FloatVariable;
struct NumericReference;

class FloatReference {
public:
  // Only Constant, DataVariable and MemoryVariable mean anything here; other choices read 0.
  // A write to a constant keeps it: a float constant is what the designer typed.
  struct State : VariableReference<float, FloatVariable, ConstantWrite::KeepAndWarnOnChange> {
    static void Reflect(Engine::TypeBuilder<State>& t);
  };

  FloatReference();                                  // Constant 0
  FloatReference(UseChoice useChoice, float value);  // sets constantValue or memoryVariable
  [[nodiscard]] static FloatReference Constant(float value);
  [[nodiscard]] static FloatReference Data(FloatVariable* variable);
  [[nodiscard]] static FloatReference Memory(float value);

  // ---- reading and writing
  [[nodiscard]] float Value() const;
  // Constant: a different value logs "Constant value modified" and the constant is kept (an equal
  // value is accepted silently); DataVariable: writes the shared asset; MemoryVariable: the slot.
  void SetValue(float value);
  [[nodiscard]] float Evaluate() const { return Value(); }

  // ---- conversions
  [[nodiscard]] explicit operator float() const { return Value(); }
  // Truncated toward zero: 2.9 -> 2, -2.9 -> -2.
  [[nodiscard]] int ToInt() const;
  [[nodiscard]] explicit operator int() const { return ToInt(); }
  // Same source (the same data asset, so writes through either reach it); other fields empty.
  [[nodiscard]] operator NumericReference() const;

  // ---- state
  [[nodiscard]] State& state() const noexcept { return *_state; }
  [[nodiscard]] UseChoice useChoice() const noexcept { return _state->useChoice; }
  [[nodiscard]] float constantValue() const noexcept { return _state->constantValue; }
  [[nodiscard]] FloatVariable* dataVariable() const noexcept { return _state->dataVariable.Get(); }
  [[nodiscard]] float memoryVariable() const noexcept { return _state->memoryVariable; }
  [[nodiscard]] bool SharesStateWith(const FloatReference& other) const noexcept { return _state == other._state; }
  [[nodiscard]] FloatReference Clone() const;
  // For the content codec: replaces this handle's state (other copies keep the old one).
  void AdoptState(std::shared_ptr<State> state) noexcept { _state = std::move(state); }

private:
  std::shared_ptr<State> _state;
};

}  // namespace Common::DataStructures::NumberVariables

template <>
struct Engine::CodecFor<Common::DataStructures::NumberVariables::FloatReference> {
  static const FieldCodec* Get();
};
