/*
 * Builds float handles around a heap-allocated State and forwards reads and writes to it, passing
 * the class name along. Each constructor and factory starts from a fresh State, so sharing begins
 * only when a handle is copied or given a state through AdoptState.
 */
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Common/DataStructures/NumberVariables/NumberConversions.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Common/DataStructures/NumberVariables/SharedRecordCodec.h"

namespace Common::DataStructures::NumberVariables {

void FloatReference::State::Reflect(Engine::TypeBuilder<State>& t) {
  ReflectFields(t);
}

FloatReference::FloatReference() : _state(std::make_shared<State>()) {}

// Delegating first guarantees that _state exists. A choice of DataVariable still puts the number
// in constantValue and leaves the asset unset; use Data() for that case.
FloatReference::FloatReference(UseChoice useChoice, float value) : FloatReference() {
  _state->useChoice = useChoice;
  if (useChoice == UseChoice::MemoryVariable)
    _state->memoryVariable = value;
  else
    _state->constantValue = value;
}

FloatReference FloatReference::Constant(float value) {
  return FloatReference(UseChoice::Constant, value);
}

FloatReference FloatReference::Data(FloatVariable* variable) {
  FloatReference ref;
  ref._state->useChoice = UseChoice::DataVariable;
  ref._state->dataVariable.Reset(variable);
  return ref;
}

FloatReference FloatReference::Memory(float value) {
  return FloatReference(UseChoice::MemoryVariable, value);
}

float FloatReference::Value() const {
  return _state->Read("FloatReference");
}

void FloatReference::SetValue(float value) {
  _state->Write(value, "FloatReference");
}

int FloatReference::ToInt() const {
  return TruncateToInt(Value());
}

// The memory slot is copied by value, so later writes to it on either side stay separate.
FloatReference::operator NumericReference() const {
  NumericReference n;
  n.useChoice = _state->useChoice;
  n.constantValue = _state->constantValue;
  n.dataVariable = _state->dataVariable;
  n.memoryVariable = _state->memoryVariable;
  return n;
}

// Copies the State's contents, not the pointer. With DataVariable both handles still name the same
// asset.
FloatReference FloatReference::Clone() const {
  FloatReference copy;
  *copy._state = *_state;
  return copy;
}

}  // namespace Common::DataStructures::NumberVariables

const Engine::FieldCodec* Engine::CodecFor<Common::DataStructures::NumberVariables::FloatReference>::Get() {
  static const Common::DataStructures::NumberVariables::detail::SharedRecordCodec<
      Common::DataStructures::NumberVariables::FloatReference>
      codec;
  return &codec;
}
