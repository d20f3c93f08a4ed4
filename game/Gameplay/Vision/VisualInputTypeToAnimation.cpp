/*
 * Registers the rule's marker kind, layer and animator parameter with reflection under fixed
 * string names, on top of the data asset base; the type holds data and no perception logic.
 */
#include "game/Gameplay/Vision/VisualInputTypeToAnimation.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Vision {

void VisualInputTypeToAnimation::Reflect(Engine::TypeBuilder<VisualInputTypeToAnimation>& t) {
  t.Base<Engine::DataAsset>()
      .Field("inputType", &VisualInputTypeToAnimation::inputType)
      .Field("inputLayer", &VisualInputTypeToAnimation::inputLayer)
      .Field("outputAnimationParameter", &VisualInputTypeToAnimation::outputAnimationParameter);
}

}  // namespace Gameplay::Vision

ENGINE_REGISTER_TYPE(Gameplay::Vision::VisualInputTypeToAnimation, "VisualInputTypeToAnimation")
