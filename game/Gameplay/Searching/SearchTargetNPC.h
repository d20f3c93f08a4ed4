/*
 * Marks an object as an NPC through a constant Kind(), which HasSearchTarget reads by way of the
 * ISearchable base.
 */
#pragma once
#include "game/Gameplay/Searching/ISearchable.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Searching {

class SearchTargetNPC final : public ISearchable {
public:
  [[nodiscard]] SearchTargetType Kind() const noexcept override { return SearchTargetType::SearchTargetNPC; }
  static void Reflect(Engine::TypeBuilder<SearchTargetNPC>& t);
};

}  // namespace Gameplay::Searching
