#pragma once
// Picks the T-Rex's body by its level: variant = whole level modulo the number of variants, so the
// look changes with every level-up and comes round again.
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Enemies::TRex {

class LoadTRexSkin final : public Engine::Behaviour {
public:
  std::vector<Engine::Ref<Engine::GameObject>> tRexVariants;
  Engine::Ref<Engine::GameObject> skinContainer;
  Common::DataStructures::NumberVariables::FloatReference tRexLevel;  // counted from 0

  // The variant for a level value; -1 without variants.
  [[nodiscard]] static int SkinIndex(float level, int variantCount) noexcept;
  // Copies the chosen variant under skinContainer (or this object); null without variants.
  Engine::GameObject* CreateSkinByLevel();

  static void Reflect(Engine::TypeBuilder<LoadTRexSkin>& t);
};

}  // namespace Gameplay::Enemies::TRex
