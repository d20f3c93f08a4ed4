#pragma once
// The description of one enemy kind: its type, its properties (SkinLoader: the T-Rex, whose body
// is chosen when it is built) and its template.
#include "engine/Content/DataAsset.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/EnemyType.h"
#include "game/Common/ConstantsAndEnums/EntityProperties.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::StaticData {

class EnemyStaticData final : public Engine::DataAsset {
public:
  Common::ConstantsAndEnums::EnemyType enemyType = Common::ConstantsAndEnums::EnemyType::None;
  Common::ConstantsAndEnums::EntityProperties properties = Common::ConstantsAndEnums::EntityProperties::None;
  Engine::Ref<Engine::GameObject> prefab;

  [[nodiscard]] bool LoadsSkin() const noexcept;

  static void Reflect(Engine::TypeBuilder<EnemyStaticData>& t);
};

}  // namespace Gameplay::StaticData
