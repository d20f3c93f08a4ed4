/*
 * Registers an asset type whose reflection adds no fields of its own to those of its DataAsset
 * base.
 */
#include "game/Common/BalanceScripts/BalanceSelector.h"

#include "engine/Reflection/Reflection.h"

namespace Common::BalanceScripts {

void BalanceSelector::Reflect(Engine::TypeBuilder<BalanceSelector>& t) {
  t.Base<Engine::DataAsset>();
}

}  // namespace Common::BalanceScripts

ENGINE_REGISTER_TYPE(Common::BalanceScripts::BalanceSelector, "BalanceSelector")
