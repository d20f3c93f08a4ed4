/*
 * Marks an object as a resource source; the kind is fixed by the class, so changing it means using
 * another marker component.
 */
#pragma once
#include "game/Gameplay/Searching/ISearchable.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Searching {

class SearchTargetResourceSource final : public ISearchable {
public:
  [[nodiscard]] SearchTargetType Kind() const noexcept override { return SearchTargetType::SearchTargetResourceSource; }
  static void Reflect(Engine::TypeBuilder<SearchTargetResourceSource>& t);
};

}  // namespace Gameplay::Searching
