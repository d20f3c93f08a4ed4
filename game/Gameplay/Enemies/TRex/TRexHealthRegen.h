#pragma once
// The roar heals: at every roar start the T-Rex regains healthRegen of its maximum health (also
// at full health, where the health keeps to its maximum).
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Gameplay::Health {
class Health;
}
namespace Gameplay::Enemies::TRex {
class TRexEventReferences;
}

class TRexHealthRegen final : public Engine::Behaviour {
public:
  Engine::Ref<Gameplay::Health::Health> health;
  Common::DataStructures::NumberVariables::FloatReference healthRegen;  // fraction of the maximum
  Engine::Ref<Gameplay::Enemies::TRex::TRexEventReferences> eventReferences;

  void Regenerate();

  static void Reflect(Engine::TypeBuilder<TRexHealthRegen>& t);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  Engine::Subscription _roar;
};
