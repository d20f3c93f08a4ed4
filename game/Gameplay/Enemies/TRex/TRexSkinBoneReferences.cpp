/*
 * Registers the skin's mouth and foot anchors as reflected fields. The class does no lookup of its
 * own: the anchors must be set from outside, and users have to handle an empty one.
 */
#include "game/Gameplay/Enemies/TRex/TRexSkinBoneReferences.h"

#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"

namespace Gameplay::Enemies::TRex {

void TRexSkinBoneReferences::Reflect(Engine::TypeBuilder<TRexSkinBoneReferences>& t) {
  t.Base<Engine::Behaviour>()
      .Field("mouthEnd", &TRexSkinBoneReferences::mouthEnd)
      .Field("footLeft", &TRexSkinBoneReferences::footLeft)
      .Field("footRight", &TRexSkinBoneReferences::footRight);
}

}  // namespace Gameplay::Enemies::TRex

ENGINE_REGISTER_TYPE(Gameplay::Enemies::TRex::TRexSkinBoneReferences, "TRexSkinBoneReferences")
