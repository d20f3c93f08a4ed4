/*
 * Finds the skin's anchor component below the root and keeps a reference to it for other
 * components. The lookup runs when Initialize is called, or in Awake if autoInit is set.
 */
#include "game/Gameplay/Enemies/TRex/TRexBoneReferences.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/TRex/TRexSkinBoneReferences.h"

namespace Gameplay::Enemies::TRex {

void TRexBoneReferences::Initialize() {
  // Each call replaces the reference, so call it again after the skin is exchanged.
  boneReferences = gameObject()->GetComponentInChildren<TRexSkinBoneReferences>(true);
}

void TRexBoneReferences::Awake() {
  if (autoInit) Initialize();
}

void TRexBoneReferences::Reflect(Engine::TypeBuilder<TRexBoneReferences>& t) {
  t.Base<Engine::Behaviour>()
      .Field("boneReferences", &TRexBoneReferences::boneReferences)
      .Field("autoInit", &TRexBoneReferences::autoInit)
      .Method("Initialize", &TRexBoneReferences::Initialize);
}

}  // namespace Gameplay::Enemies::TRex

ENGINE_REGISTER_TYPE(Gameplay::Enemies::TRex::TRexBoneReferences, "TRexBoneReferences")
