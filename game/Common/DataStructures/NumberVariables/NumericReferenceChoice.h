#pragma once
// One of three reference kinds, picked by dataType. A reference object: copies share one state
// (Clone() gives an independent one); copies made by Instantiate are independent.
#include <memory>

#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Common/DataStructures/NumberVariables/IntReference.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Common/DataStructures/NumberVariables/UseChoice.h"

namespace Engine {
template <class T>
class TypeBuilder;
template <class T>
struct CodecFor;
class FieldCodec;
}  // namespace Engine

namespace Common::DataStructures::NumberVariables {

class NumericReferenceChoice {
public:
  struct State {
    DataType dataType = DataType::Int;
    IntReference intVariable;
    FloatReference floatVariable;
    NumericReference variable;

    static void Reflect(Engine::TypeBuilder<State>& t);
  };

  NumericReferenceChoice();

  // Int: intVariable as float; Float: floatVariable; FormulaOrAny: variable; other: 0.
  [[nodiscard]] float Value() const;
  [[nodiscard]] explicit operator float() const { return Value(); }
  // The float value truncated toward zero.
  [[nodiscard]] int ToInt() const;
  [[nodiscard]] explicit operator int() const { return ToInt(); }

  [[nodiscard]] State& state() const noexcept { return *_state; }
  [[nodiscard]] bool SharesStateWith(const NumericReferenceChoice& other) const noexcept {
    return _state == other._state;
  }
  [[nodiscard]] NumericReferenceChoice Clone() const;
  void AdoptState(std::shared_ptr<State> state) noexcept { _state = std::move(state); }

private:
  std::shared_ptr<State> _state;
};

}  // namespace Common::DataStructures::NumberVariables

template <>
struct Engine::CodecFor<Common::DataStructures::NumberVariables::NumericReferenceChoice> {
  static const FieldCodec* Get();
};
