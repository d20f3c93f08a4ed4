#pragma once
// The hub's gate to the battle zone: while the player is within its radius it sends them to the
// scripted camp until that has been cleared, then to the variant the battle-zone level selects
// (level modulo the number of variants, so the variants cycle as the level rises).
#include <array>
#include <vector>

#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::StaticData {
class LevelStaticData;
}
namespace Infrastructure {
class ILevelLoader;
}

namespace Gameplay::Levels {

class PortalToBattleZone final : public Engine::Behaviour {
public:
  Common::ConstantsAndEnums::LevelName sourceLevelName = Common::ConstantsAndEnums::LevelName::None;
  std::vector<Engine::Ref<StaticData::LevelStaticData>> battleZoneLevels;
  Engine::Ref<StaticData::LevelStaticData> battleZoneFake;
  Engine::CallbackList teleported;
  Common::DataStructures::NumberVariables::FloatReference portalRadius;  // metres
  std::vector<Common::ConstantsAndEnums::LayerController::Layers> playerLayer;

  void TeleportToTargetLevel();
  // The level the gate asks for at this battle-zone level (the camp while it is not cleared).
  [[nodiscard]] StaticData::LevelStaticData* ChooseTarget(int battleZoneLevel) const;

  static void Reflect(Engine::TypeBuilder<PortalToBattleZone>& t);

protected:
  void Awake() override;
  void Update() override;

private:
  Infrastructure::ILevelLoader* _levelLoader = nullptr;
  std::array<Engine::Collider*, 8> _playersAround{};
};

}  // namespace Gameplay::Levels
