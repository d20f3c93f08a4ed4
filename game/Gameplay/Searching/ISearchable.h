#pragma once
// Search-target markers: empty components on a collider object of the "Searching" layer that let
// a search find the closest thing of one kind (a picker, the player, an enemy, a tree...). The kind
// is chosen on templates by the marker's type name, e.g. "SearchTargetPlayer".
#include <cstdint>

#include "engine/Core/Behaviour.h"
#include "engine/Core/EnumNames.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Searching {

#define SEARCH_TARGET_TYPE_MEMBERS(MEMBER) \
  MEMBER(SearchTargetPickupPicker, 0)      \
  MEMBER(SearchTargetPlayer, 1)            \
  MEMBER(SearchTargetNPC, 2)               \
  MEMBER(SearchTargetEnemy, 3)             \
  MEMBER(SearchTargetSmallEnemy, 4)        \
  MEMBER(SearchTargetEnemyBuilding, 5)     \
  MEMBER(SearchTargetBuilding, 6)          \
  MEMBER(SearchTargetResourceSource, 7)    \
  MEMBER(SearchTargetCorpse, 8)
enum class SearchTargetType : std::int32_t { SEARCH_TARGET_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };

class ISearchable : public Engine::Behaviour {
public:
  [[nodiscard]] virtual SearchTargetType Kind() const noexcept = 0;
  static void Reflect(Engine::TypeBuilder<ISearchable>& t);
};

// True when `object` carries a marker of `type`.
[[nodiscard]] bool HasSearchTarget(const Engine::GameObject& object, SearchTargetType type);

}  // namespace Gameplay::Searching

ENGINE_ENUM_NAMES_OF(Gameplay::Searching::SearchTargetType, SEARCH_TARGET_TYPE_MEMBERS)
#undef SEARCH_TARGET_TYPE_MEMBERS
