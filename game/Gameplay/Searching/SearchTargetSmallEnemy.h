/*
 * Marks an object as a small enemy; a search meant to find every enemy size must list this kind
 * beside SearchTargetEnemy.
 */
#pragma once
#include "game/Gameplay/Searching/ISearchable.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Searching {

class SearchTargetSmallEnemy final : public ISearchable {
public:
  [[nodiscard]] SearchTargetType Kind() const noexcept override { return SearchTargetType::SearchTargetSmallEnemy; }
  static void Reflect(Engine::TypeBuilder<SearchTargetSmallEnemy>& t);
};

}  // namespace Gameplay::Searching
