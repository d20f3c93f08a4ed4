/*
 * Marks an object as a building: HasSearchTarget compares the constant Kind() with the kind a
 * search asks for.
 */
#pragma once
#include "game/Gameplay/Searching/ISearchable.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Searching {

class SearchTargetBuilding final : public ISearchable {
public:
  [[nodiscard]] SearchTargetType Kind() const noexcept override { return SearchTargetType::SearchTargetBuilding; }
  static void Reflect(Engine::TypeBuilder<SearchTargetBuilding>& t);
};

}  // namespace Gameplay::Searching
