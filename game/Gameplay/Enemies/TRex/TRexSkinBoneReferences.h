#pragma once
// Anchors on a T-Rex skin: where the roar leaves the mouth and where the feet touch the ground.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Enemies::TRex {

class TRexSkinBoneReferences final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::Transform> mouthEnd;
  Engine::Ref<Engine::Transform> footLeft;
  Engine::Ref<Engine::Transform> footRight;

  static void Reflect(Engine::TypeBuilder<TRexSkinBoneReferences>& t);
};

}  // namespace Gameplay::Enemies::TRex
