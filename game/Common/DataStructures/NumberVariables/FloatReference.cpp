#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

#include "engine/Core/Log.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Common/DataStructures/NumberVariables/NumberConversions.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Common/DataStructures/NumberVariables/SharedRecordCodec.h"

namespace Common::DataStructures::NumberVariables {

void FloatReference::State::Reflect(Engine::TypeBuilder<State>& t) {
  t.Field("useChoice", &State::useChoice)
      .Field("constantValue", &State::constantValue)
      .Field("dataVariable", &State::dataVariable)
      .Field("memoryVariable", &State::memoryVariable);
}

FloatReference::FloatReference() : _state(std::make_shared<State>()) {}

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
  switch (_state->useChoice) {
    case UseChoice::Constant:
      return _state->constantValue;
    case UseChoice::DataVariable:
      if (FloatVariable* variable = _state->dataVariable.Get()) return variable->value;
      Engine::Log::Error("FloatReference uses DataVariable but has no data variable; reading 0.");
      return 0.0f;
    case UseChoice::MemoryVariable:
      return _state->memoryVariable;
    default:
      return 0.0f;
  }
}

void FloatReference::SetValue(float value) {
  switch (_state->useChoice) {
    case UseChoice::Constant:
      // The constant is what the designer typed: a write may not change it.
      if (value != _state->constantValue) Engine::Log::Warning("Constant value modified");
      break;
    case UseChoice::DataVariable:
      if (FloatVariable* variable = _state->dataVariable.Get())
        variable->value = value;
      else
        Engine::Log::Error("FloatReference uses DataVariable but has no data variable; the write is lost.");
      break;
    case UseChoice::MemoryVariable:
      _state->memoryVariable = value;
      break;
    default:
      break;
  }
}

int FloatReference::ToInt() const {
  return TruncateToInt(Value());
}

FloatReference::operator NumericReference() const {
  NumericReference n;
  n.useChoice = _state->useChoice;
  n.constantValue = _state->constantValue;
  n.dataVariable = _state->dataVariable;
  n.memoryVariable = _state->memoryVariable;
  return n;
}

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
