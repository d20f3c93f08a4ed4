/*
 * Marks an object as a corpse, so that searches for that kind accept its collider and other kinds
 * ignore this marker.
 */
#pragma once
#include "game/Gameplay/Searching/ISearchable.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Searching {

class SearchTargetCorpse final : public ISearchable {
public:
  [[nodiscard]] SearchTargetType Kind() const noexcept override { return SearchTargetType::SearchTargetCorpse; }
  static void Reflect(Engine::TypeBuilder<SearchTargetCorpse>& t);
};

}  // namespace Gameplay::Searching
