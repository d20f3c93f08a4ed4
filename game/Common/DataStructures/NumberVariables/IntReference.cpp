#include "game/Common/DataStructures/NumberVariables/IntReference.h"

#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/NumberVariables/IntVariable.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"

namespace Common::DataStructures::NumberVariables {

IntReference::IntReference(UseChoice choice, int value) : useChoice(choice) {
  if (useChoice == UseChoice::DataVariable) Init();
  SetValue(value);
}

void IntReference::Init() {
  if (useChoice == UseChoice::DataVariable) {
    _ownVariable = std::make_shared<IntVariable>();
    dataVariable.Reset(_ownVariable.get());
  } else {
    _ownVariable.reset();
    dataVariable.Reset();
  }
}

int IntReference::Value() const {
  switch (useChoice) {
    case UseChoice::Constant:
      return constantValue;
    case UseChoice::DataVariable:
      if (IntVariable* variable = dataVariable.Get()) return variable->value;
      Engine::Log::Error("IntReference uses DataVariable but has no data variable; reading 0.");
      return 0;
    case UseChoice::MemoryVariable:
      return memoryVariable;
    default:
      return 0;
  }
}

void IntReference::SetValue(int value) {
  switch (useChoice) {
    case UseChoice::Constant:
      Engine::Log::Warning("Constant value modified");
      constantValue = value;
      break;
    case UseChoice::DataVariable:
      if (IntVariable* variable = dataVariable.Get())
        variable->value = value;
      else
        Engine::Log::Error("IntReference uses DataVariable but has no data variable; the write is lost.");
      break;
    case UseChoice::MemoryVariable:
      memoryVariable = value;
      break;
    default:
      break;
  }
}

IntReference::operator NumericReference() const {
  NumericReference n;
  n.useChoice = useChoice;
  n.dataVariable = dataVariable;
  n.constantValue = static_cast<float>(constantValue);
  n.memoryVariable = static_cast<float>(memoryVariable);
  return n;
}

void IntReference::Reflect(Engine::TypeBuilder<IntReference>& t) {
  t.Field("useChoice", &IntReference::useChoice)
      .Field("constantValue", &IntReference::constantValue)
      .Field("dataVariable", &IntReference::dataVariable)
      .Field("memoryVariable", &IntReference::memoryVariable);
}

}  // namespace Common::DataStructures::NumberVariables
