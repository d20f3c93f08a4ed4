/*
 * Marks an object as an enemy building, a kind that matches neither a search for enemies nor one
 * for buildings.
 */
#pragma once
#include "game/Gameplay/Searching/ISearchable.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Searching {

class SearchTargetEnemyBuilding final : public ISearchable {
public:
  [[nodiscard]] SearchTargetType Kind() const noexcept override { return SearchTargetType::SearchTargetEnemyBuilding; }
  static void Reflect(Engine::TypeBuilder<SearchTargetEnemyBuilding>& t);
};

}  // namespace Gameplay::Searching
