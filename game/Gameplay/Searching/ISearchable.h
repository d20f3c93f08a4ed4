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

enum class SearchTargetType : std::int32_t {
  SearchTargetPickupPicker = 0,
  SearchTargetPlayer = 1,
  SearchTargetNPC = 2,
  SearchTargetEnemy = 3,
  SearchTargetSmallEnemy = 4,
  SearchTargetEnemyBuilding = 5,
  SearchTargetBuilding = 6,
  SearchTargetResourceSource = 7,
  SearchTargetCorpse = 8,
};

class ISearchable : public Engine::Behaviour {
public:
  [[nodiscard]] virtual SearchTargetType Kind() const noexcept = 0;
  static void Reflect(Engine::TypeBuilder<ISearchable>& t);
};

// True when `object` carries a marker of `type`.
[[nodiscard]] bool HasSearchTarget(const Engine::GameObject& object, SearchTargetType type);

}  // namespace Gameplay::Searching

ENGINE_ENUM_NAMES(Gameplay::Searching::SearchTargetType,
                  {Gameplay::Searching::SearchTargetType::SearchTargetPickupPicker, "SearchTargetPickupPicker"},
                  {Gameplay::Searching::SearchTargetType::SearchTargetPlayer, "SearchTargetPlayer"},
                  {Gameplay::Searching::SearchTargetType::SearchTargetNPC, "SearchTargetNPC"},
                  {Gameplay::Searching::SearchTargetType::SearchTargetEnemy, "SearchTargetEnemy"},
                  {Gameplay::Searching::SearchTargetType::SearchTargetSmallEnemy, "SearchTargetSmallEnemy"},
                  {Gameplay::Searching::SearchTargetType::SearchTargetEnemyBuilding, "SearchTargetEnemyBuilding"},
                  {Gameplay::Searching::SearchTargetType::SearchTargetBuilding, "SearchTargetBuilding"},
                  {Gameplay::Searching::SearchTargetType::SearchTargetResourceSource, "SearchTargetResourceSource"},
                  {Gameplay::Searching::SearchTargetType::SearchTargetCorpse, "SearchTargetCorpse"})
