#pragma once
// A shared flag with designer-wired reactions to it turning on and off.
#include "engine/Content/CallbackList.h"
#include "engine/Content/DataAsset.h"

namespace Common::DataStructures::NumberVariables {

class BoolVariable final : public Engine::DataAsset {
public:
  bool value = false;
  Engine::CallbackList onEnable;   // fired when the flag becomes true
  Engine::CallbackList onDisable;  // fired when the flag becomes false
  bool valueOnEnable = false;      // the value the flag takes whenever the asset is loaded or enabled

  [[nodiscard]] bool Value();
  // The property write: a change stores the value and fires onEnable or onDisable; no change
  // does nothing. Not guarded against callbacks: see SetValue.
  void SetValueUnguarded(bool v);
  // Same, but ignored while the callbacks run, so a callback cannot flip the flag back.
  void SetValue(bool v);

  // Sets value to valueOnEnable without firing anything. Runs by itself before the first read
  // or write after loading; call it again where the asset counts as re-enabled.
  void OnEnable();

  [[nodiscard]] bool IsInvoking() const noexcept { return _invoking; }

  static void Reflect(Engine::TypeBuilder<BoolVariable>& t);

private:
  void EnsureEnabled();

  bool _invoking = false;
  bool _enabledOnce = false;
};

}  // namespace Common::DataStructures::NumberVariables
