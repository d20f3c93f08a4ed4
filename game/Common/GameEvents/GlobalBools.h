#pragma once
// Two global switches code reads: the player's input (ignored while off) and the portals (idle
// while off). The single GlobalBools asset in GlobalConfigs names the two BoolVariable assets;
// each takes its valueOnEnable when loaded.
#include <cstddef>
#include <vector>

#include "engine/Content/DataAsset.h"
#include "engine/Core/Object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Common::DataStructures::NumberVariables {
class BoolVariable;
}

namespace Common::GameEvents {

class GlobalBools final : public Engine::DataAsset {
public:
  std::vector<Engine::Ref<DataStructures::NumberVariables::BoolVariable>> variables;  // [0] input, [1] portals

  // The asset of the current database, loaded on first use; null (with a content fault
  // reported by the database) when there is none.
  [[nodiscard]] static GlobalBools* Instance();

  // Null when the asset lists fewer variables.
  [[nodiscard]] DataStructures::NumberVariables::BoolVariable* PlayerInput() const noexcept { return At(0); }
  [[nodiscard]] DataStructures::NumberVariables::BoolVariable* PortalSwitcher() const noexcept { return At(1); }

  static void Reflect(Engine::TypeBuilder<GlobalBools>& t);

private:
  [[nodiscard]] DataStructures::NumberVariables::BoolVariable* At(std::size_t index) const noexcept {
    return index < variables.size() ? variables[index].Get() : nullptr;
  }
};

}  // namespace Common::GameEvents
