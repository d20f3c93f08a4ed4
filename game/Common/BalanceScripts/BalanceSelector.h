#pragma once
// A global configuration asset kept for content compatibility; it holds nothing and nothing reads it.
#include "engine/Content/DataAsset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Common::BalanceScripts {

class BalanceSelector final : public Engine::DataAsset {
public:
  static void Reflect(Engine::TypeBuilder<BalanceSelector>& t);
};

}  // namespace Common::BalanceScripts
