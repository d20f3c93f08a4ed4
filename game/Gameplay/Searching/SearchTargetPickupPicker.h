/*
 * Marks an object as a pickup picker; a player object needs this marker as well as its own to
 * match both kinds.
 */
#pragma once
#include "game/Gameplay/Searching/ISearchable.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Searching {

class SearchTargetPickupPicker final : public ISearchable {
public:
  [[nodiscard]] SearchTargetType Kind() const noexcept override { return SearchTargetType::SearchTargetPickupPicker; }
  static void Reflect(Engine::TypeBuilder<SearchTargetPickupPicker>& t);
};

}  // namespace Gameplay::Searching
