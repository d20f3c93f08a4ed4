#pragma once
// The shape every simple designer number shares: a constant typed in place, a shared data asset
// (a `Variable` with a public `value`), or a runtime slot, picked by useChoice. Other choices read
// 0 and ignore writes. IntReference is this record itself (copies are independent); FloatReference
// holds it as the State its copies share. The rule for a write to a constant is a parameter, since
// the kinds differ on purpose.
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/UseChoice.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Common::DataStructures::NumberVariables {

// What a write does to a Constant reference. Both log "Constant value modified".
enum class ConstantWrite {
  // The constant is what the designer typed and stays; only a different value warns.
  KeepAndWarnOnChange,
  // The value is stored, with a warning on every write (even an equal value).
  WarnAndStore,
};

// Applies `Rule` to a write of `value` over the constant `constant`.
template <ConstantWrite Rule, class Number>
void WriteConstant(Number& constant, Number value) {
  if constexpr (Rule == ConstantWrite::KeepAndWarnOnChange) {
    if (value != constant) Engine::Log::Warning("Constant value modified");
  } else {
    Engine::Log::Warning("Constant value modified");
    constant = value;
  }
}

template <class Number, class Variable, ConstantWrite Rule>
struct VariableReference {
  UseChoice useChoice = UseChoice::Constant;
  Number constantValue{};
  Engine::Ref<Variable> dataVariable;
  Number memoryVariable{};

  // `owner` names the kind in the log line about a missing data variable.
  [[nodiscard]] Number Read(const char* owner) const {
    switch (useChoice) {
      case UseChoice::Constant:
        return constantValue;
      case UseChoice::DataVariable:
        if (Variable* variable = dataVariable.Get()) return variable->value;
        Engine::Log::Error(std::string(owner) + " uses DataVariable but has no data variable; reading 0.");
        return Number{};
      case UseChoice::MemoryVariable:
        return memoryVariable;
      default:
        return Number{};
    }
  }

  void Write(Number value, const char* owner) {
    switch (useChoice) {
      case UseChoice::Constant:
        WriteConstant<Rule>(constantValue, value);
        break;
      case UseChoice::DataVariable:
        if (Variable* variable = dataVariable.Get())
          variable->value = value;
        else
          Engine::Log::Error(std::string(owner) + " uses DataVariable but has no data variable; the write is lost.");
        break;
      case UseChoice::MemoryVariable:
        memoryVariable = value;
        break;
      default:
        break;
    }
  }

  // The content keys of the four fields, for the Reflect of the type that holds them.
  template <class Self>
  static void ReflectFields(Engine::TypeBuilder<Self>& t) {
    t.Field("useChoice", &VariableReference::useChoice)
        .Field("constantValue", &VariableReference::constantValue)
        .Field("dataVariable", &VariableReference::dataVariable)
        .Field("memoryVariable", &VariableReference::memoryVariable);
  }
};

}  // namespace Common::DataStructures::NumberVariables
