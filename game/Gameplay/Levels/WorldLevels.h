#pragma once
// The level of each location as the location formulas read it: the floor of the numeric asset
// its entry names (the location's upgrade track, or a constant 0 for the hub and the scripted
// levels). One asset of this type exists, in the global configuration folder.
#include <map>

#include "engine/Content/DataAsset.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Common::DataStructures::NumberVariables {
class NumericDataAsset;
}

namespace Gameplay::Levels {

class WorldLevels final : public Engine::DataAsset {
public:
  std::map<Common::ConstantsAndEnums::LevelName, Engine::Ref<Common::DataStructures::NumberVariables::NumericDataAsset>>
      worldLevels;

  // The asset of the current database, loaded on first use; null (with a content fault) when
  // there is none or more than one.
  [[nodiscard]] static WorldLevels* Instance();

  // The floor of the level's value. A level without an entry is a programming error: it throws
  // std::out_of_range naming the level.
  [[nodiscard]] int operator[](Common::ConstantsAndEnums::LevelName levelName) const;
  // The same for the level most recently built.
  [[nodiscard]] int GetCurrentLevelValue() const;

  static void Reflect(Engine::TypeBuilder<WorldLevels>& t);
};

}  // namespace Gameplay::Levels
