/*
 * Registers the reporter as a plain behaviour; its events are not reflected, so listeners
 * subscribe in code.
 */
#include "game/Gameplay/Shop/UIRelevantObject.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Shop {

void UIRelevantObject::Reflect(Engine::TypeBuilder<UIRelevantObject>& t) {
  t.Base<Engine::Behaviour>();
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::UIRelevantObject, "UIRelevantObject")
