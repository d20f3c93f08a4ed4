/*
 * Marks an object as an enemy; small enemies and enemy buildings have separate kinds, which a
 * search for this one doesn't match.
 */
#pragma once
#include "game/Gameplay/Searching/ISearchable.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Searching {

class SearchTargetEnemy final : public ISearchable {
public:
  [[nodiscard]] SearchTargetType Kind() const noexcept override { return SearchTargetType::SearchTargetEnemy; }
  static void Reflect(Engine::TypeBuilder<SearchTargetEnemy>& t);
};

}  // namespace Gameplay::Searching
