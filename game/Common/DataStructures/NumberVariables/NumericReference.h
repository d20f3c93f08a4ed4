#pragma once
// The general designer number: a constant, a shared numeric data asset (an int, a float, a
// balance formula, a runtime set's size), a runtime slot, a numeric component, a key of the
// persistent store, a formula with overrides, or a level's enter count. Code reads Value() on
// every use and never cares which source is behind it. A value record: copies are independent,
// but copies with a shared source (a data asset, a component, a store key) reach the same number.
#include <functional>
#include <string>

#include "engine/Core/Object.h"
#include "game/Common/BalanceScripts/FormulaExtended.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"
#include "game/Common/DataStructures/NumberVariables/UseChoice.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Common::DataStructures::NumberVariables {

class NumericDataAsset;
class NumericComponent;
class FloatReference;

struct NumericReference {
  UseChoice useChoice = UseChoice::Constant;
  // Opt-in: reads of a DataVariable source return the value captured by CacheValue(). (Right
  // after useChoice: a formula reading an asset through this reference watches both at once.)
  bool cacheValue = false;
  float constantValue = 0.0f;
  Engine::Ref<NumericDataAsset> dataVariable;
  Engine::Ref<NumericComponent> componentVariable;
  // Mutable: evaluating a formula with overrides swaps values in and out, even on a const read.
  mutable BalanceScripts::FormulaExtended formulaExtended;
  float memoryVariable = 0.0f;
  std::string prefsStoreKey;
  ConstantsAndEnums::LevelName levelName = ConstantsAndEnums::LevelName::Hub;
  DataType dataType = DataType::Int;

  // ---- building one in code
  [[nodiscard]] static NumericReference Constant(float value);
  [[nodiscard]] static NumericReference Data(NumericDataAsset* asset, bool cache = false);
  [[nodiscard]] static NumericReference Memory(float value);
  [[nodiscard]] static NumericReference Component(NumericComponent* component);
  [[nodiscard]] static NumericReference Prefs(std::string key, DataType type);
  [[nodiscard]] static NumericReference Formula(BalanceScripts::FormulaExtended formula);
  [[nodiscard]] static NumericReference LevelEnter(ConstantsAndEnums::LevelName level);

  // ---- reading and writing
  // A missing data asset, component or formula is a content fault: logged, and the read gives 0.
  // A formula's evaluation errors propagate to the caller.
  [[nodiscard]] float Value() const;
  // Constant: logs "Constant value modified", then stores the value. PrefsStore with Int
  // truncates toward zero; the store is not flushed. FormulaExtended and LevelEnterCount ignore
  // writes.
  void SetValue(float value);
  [[nodiscard]] float ValueSqr() const {
    const float v = Value();
    return v * v;
  }
  // With cacheValue set and a DataVariable source, captures the asset's value now; until then
  // the cached read gives 0. Otherwise does nothing.
  void CacheValue();

  // ---- conversions
  [[nodiscard]] explicit operator float() const { return Value(); }
  // Rounded to nearest, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2): unlike the other kinds.
  // A formula's value that is not finite or does not fit an int logs, naming the formula, and
  // gives BalanceFormula::kFallbackInt; other sources saturate.
  [[nodiscard]] int ToInt() const;
  [[nodiscard]] explicit operator int() const { return ToInt(); }
  // Same choice, constant, data asset and memory slot. The data asset, if any, must be a
  // FloatVariable (std::invalid_argument otherwise).
  [[nodiscard]] FloatReference ToFloatReference() const;
  // Constant, MemoryVariable, ComponentVariable: the current value ("2.5"); DataVariable: the
  // asset's name; PrefsStore: the key; FormulaExtended, LevelEnterCount and others: "".
  [[nodiscard]] std::string ToString() const;

  // ---- the LevelEnterCount source
  // How many times a level has been entered, without counting this read as an entry. The world
  // triggers set it at start-up; until then a LevelEnterCount read logs an error and gives 0.
  using LevelEnterCountSource = std::function<int(ConstantsAndEnums::LevelName)>;
  static void SetLevelEnterCountSource(LevelEnterCountSource source);

  static void Reflect(Engine::TypeBuilder<NumericReference>& t);

private:
  float _cachedValue = 0.0f;
};

}  // namespace Common::DataStructures::NumberVariables
