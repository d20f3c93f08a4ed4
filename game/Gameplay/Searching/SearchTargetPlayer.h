/*
 * Marks an object as the player for collider searches; the target lists that MyPhysics also
 * searches don't look at this marker.
 */
#pragma once
#include "game/Gameplay/Searching/ISearchable.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Searching {

class SearchTargetPlayer final : public ISearchable {
public:
  [[nodiscard]] SearchTargetType Kind() const noexcept override { return SearchTargetType::SearchTargetPlayer; }
  static void Reflect(Engine::TypeBuilder<SearchTargetPlayer>& t);
};

}  // namespace Gameplay::Searching
