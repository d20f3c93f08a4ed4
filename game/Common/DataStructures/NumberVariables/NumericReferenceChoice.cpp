/*
 * Reads one of three numeric references, chosen by the state's dataType, as a float or a truncated
 * int. Each handle works through a shared state, so a change made through one copy shows in the
 * others until Clone separates them. The codec at the end lets content loading fill that state.
 */
#include "game/Common/DataStructures/NumberVariables/NumericReferenceChoice.h"

#include "game/Common/DataStructures/NumberVariables/NumberConversions.h"
#include "game/Common/DataStructures/NumberVariables/SharedRecordCodec.h"

namespace Common::DataStructures::NumberVariables {

void NumericReferenceChoice::State::Reflect(Engine::TypeBuilder<State>& t) {
  t.Field("dataType", &State::dataType)
      .Field("intVariable", &State::intVariable)
      .Field("floatVariable", &State::floatVariable)
      .Field("variable", &State::variable);
}

NumericReferenceChoice::NumericReferenceChoice() : _state(std::make_shared<State>()) {}

float NumericReferenceChoice::Value() const {
  switch (_state->dataType) {
    case DataType::Int:
      return static_cast<float>(_state->intVariable.Value());
    case DataType::Float:
      return _state->floatVariable.Value();
    case DataType::FormulaOrAny:
      return _state->variable.Value();
    default:
      return 0.0f;
  }
}

int NumericReferenceChoice::ToInt() const {
  // Halves are not rounded here: a variable worth 3.5 gives 3, while its own
  // NumericReference::ToInt gives 4.
  return TruncateToInt(Value());
}

NumericReferenceChoice NumericReferenceChoice::Clone() const {
  // The default constructor allocates a new state, so the assignment below overwrites that one and
  // leaves this handle's alone.
  NumericReferenceChoice copy;
  *copy._state = *_state;
  // The float member is itself a reference object: the clone gets its own.
  copy._state->floatVariable = _state->floatVariable.Clone();
  return copy;
}

}  // namespace Common::DataStructures::NumberVariables

const Engine::FieldCodec* Engine::CodecFor<Common::DataStructures::NumberVariables::NumericReferenceChoice>::Get() {
  static const Common::DataStructures::NumberVariables::detail::SharedRecordCodec<
      Common::DataStructures::NumberVariables::NumericReferenceChoice>
      codec;
  return &codec;
}
