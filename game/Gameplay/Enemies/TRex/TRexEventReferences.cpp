#include "game/Gameplay/Enemies/TRex/TRexEventReferences.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Enemies::TRex {

void TRexEventReferences::Reflect(Engine::TypeBuilder<TRexEventReferences>& t) {
  t.Base<Engine::Behaviour>().Method("Bite", &TRexEventReferences::Bite);
}

}  // namespace Gameplay::Enemies::TRex

ENGINE_REGISTER_TYPE(Gameplay::Enemies::TRex::TRexEventReferences, "TRexEventReferences")
