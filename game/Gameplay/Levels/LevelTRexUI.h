#pragma once
// The label over the T-Rex: "Level N" with N = its level (rounded, halves to even) + 1, shown until
// it dies.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::Health {
class Health;
}

namespace Gameplay::Levels {

class LevelTRexUI final : public Engine::Behaviour {
public:
  Engine::Ref<Health::Health> health;
  Engine::Ref<Engine::Text> levelText;
  Common::DataStructures::NumberVariables::FloatReference trexLevel;

  static void Reflect(Engine::TypeBuilder<LevelTRexUI>& t);

protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

private:
  Engine::Subscription _death;
};

}  // namespace Gameplay::Levels
