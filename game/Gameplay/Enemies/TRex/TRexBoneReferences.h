#pragma once
// The root's way to the anchors of the skin created under it (see TRexEventReferences).
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Enemies::TRex {

class TRexSkinBoneReferences;

class TRexBoneReferences final : public Engine::Behaviour {
public:
  Engine::Ref<TRexSkinBoneReferences> boneReferences;
  bool autoInit = false;

  void Initialize();

  static void Reflect(Engine::TypeBuilder<TRexBoneReferences>& t);

protected:
  void Awake() override;
};

}  // namespace Gameplay::Enemies::TRex
