#pragma once
// An upgrade track's level mirrored into a float variable, so formulas and value references can
// read it. Every WorldLevel of the game gets its track's saved level at start-up
// (BootstrapState::LoadWorldLevels); the shop item that raises a track raises the same variable.
#include <vector>

#include "engine/Content/DataAsset.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/LevelType.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Common::DataStructures::NumberVariables {
class FloatVariable;
}

namespace Gameplay::Shop {

class WorldLevel final : public Engine::DataAsset {
public:
  Engine::Ref<Common::DataStructures::NumberVariables::FloatVariable> level;
  Common::ConstantsAndEnums::LevelType type = Common::ConstantsAndEnums::LevelType::PlayerMaxHp;

  // The mirror's value; 0 (logged) without a variable.
  [[nodiscard]] float Value() const;
  void SetValue(float value);

  // The world levels of the running game, as start-up loaded them (empty before).
  static void SetLoaded(const std::vector<WorldLevel*>& worldLevels);
  [[nodiscard]] static const std::vector<Engine::Ref<WorldLevel>>& Loaded();
  // The first loaded world level of the track; null when none is loaded.
  [[nodiscard]] static WorldLevel* Find(Common::ConstantsAndEnums::LevelType type);

  static void Reflect(Engine::TypeBuilder<WorldLevel>& t);
};

}  // namespace Gameplay::Shop
