#pragma once
// Shows a location's level as players count it: the saved level (rounded, halves to even) plus 1.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Levels {

class LevelTracker final : public Engine::Behaviour {
public:
  Common::DataStructures::NumberVariables::FloatReference level;
  Engine::Ref<Engine::Text> levelText;

  // The label for a level value: 0.4 shows "1", 2.5 shows "3".
  [[nodiscard]] static int DisplayedLevel(float value) noexcept;

  static void Reflect(Engine::TypeBuilder<LevelTracker>& t);

protected:
  void Update() override;
};

}  // namespace Gameplay::Levels
