/*
 * Implements the integer reference on top of the inherited Read and Write, adding a private
 * variable for DataVariable references built from a number.
 */
#include "game/Common/DataStructures/NumberVariables/IntReference.h"

#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/NumberVariables/IntVariable.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"

namespace Common::DataStructures::NumberVariables {

IntReference::IntReference(UseChoice choice, int value) {
  useChoice = choice;
  // Init must come first: a DataVariable write needs an asset to land in.
  if (useChoice == UseChoice::DataVariable) Init();
  SetValue(value);
}

void IntReference::Init() {
  if (useChoice == UseChoice::DataVariable) {
    // _ownVariable holds ownership; dataVariable is pointed at the same object.
    _ownVariable = std::make_shared<IntVariable>();
    dataVariable.Reset(_ownVariable.get());
  } else {
    _ownVariable.reset();
    dataVariable.Reset();
  }
}

int IntReference::Value() const {
  return Read("IntReference");
}

void IntReference::SetValue(int value) {
  Write(value, "IntReference");
}

IntReference::operator NumericReference() const {
  NumericReference n;
  n.useChoice = useChoice;
  n.dataVariable = dataVariable;
  // Floats hold whole numbers exactly only up to 16777216; 16777217 becomes 16777216.
  n.constantValue = static_cast<float>(constantValue);
  n.memoryVariable = static_cast<float>(memoryVariable);
  return n;
}

void IntReference::Reflect(Engine::TypeBuilder<IntReference>& t) {
  ReflectFields(t);
}

}  // namespace Common::DataStructures::NumberVariables
