/*
 * Holds a boolean asset that raises one event on turning true and another on turning false. Value
 * and both setters first make sure the start value has been applied. SetValue drops calls made
 * while the invoking flag is set, which stops callbacks from re-entering through it;
 * SetValueUnguarded does not test the flag.
 */
#include "game/Common/DataStructures/NumberVariables/BoolVariable.h"

#include "engine/Reflection/Reflection.h"

namespace Common::DataStructures::NumberVariables {
namespace {

// Clears the flag even when a callback throws.
struct InvokingScope {
  explicit InvokingScope(bool& invoking) : flag(invoking) { flag = true; }
  ~InvokingScope() { flag = false; }
  bool& flag;
};

}  // namespace

bool BoolVariable::Value() {
  EnsureEnabled();
  return value;
}

void BoolVariable::SetValueUnguarded(bool v) {
  EnsureEnabled();
  if (v == value) return;
  // Stored before the events run, so a callback that reads the variable sees the new state.
  value = v;
  InvokingScope scope(_invoking);
  if (v)
    onEnable.Invoke();
  else
    onDisable.Invoke();
}

void BoolVariable::SetValue(bool v) {
  EnsureEnabled();
  if (_invoking || v == value) return;
  SetValueUnguarded(v);
}

void BoolVariable::OnEnable() {
  _enabledOnce = true;
  // Overwrites whatever value held and raises no event.
  value = valueOnEnable;
}

void BoolVariable::EnsureEnabled() {
  // Covers use before OnEnable has run; once it has, the current value is left alone.
  if (!_enabledOnce) OnEnable();
}

void BoolVariable::Reflect(Engine::TypeBuilder<BoolVariable>& t) {
  t.Base<Engine::DataAsset>()
      .Field("value", &BoolVariable::value)
      .Field("onEnable", &BoolVariable::onEnable)
      .Field("onDisable", &BoolVariable::onDisable)
      .Field("valueOnEnable", &BoolVariable::valueOnEnable)
      .Method("SetValue", &BoolVariable::SetValue);
}

}  // namespace Common::DataStructures::NumberVariables

ENGINE_REGISTER_TYPE(Common::DataStructures::NumberVariables::BoolVariable, "BoolVariable")
