/*
 * Maps the level to an index into tRexVariants and instantiates that variant under the container.
 * SkinIndex is pure arithmetic and can be used without an instance; CreateSkinByLevel adds the
 * lookup and the error log. Repeated calls add further copies, as earlier ones are not removed.
 */
#include "game/Gameplay/Enemies/TRex/LoadTRexSkin.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Instantiate.h"
#include "engine/Reflection/Reflection.h"

namespace Gameplay::Enemies::TRex {

int LoadTRexSkin::SkinIndex(float level, int variantCount) noexcept {
  if (variantCount <= 0) return -1;
  // A negative or broken level counts as 0.
  const double whole = std::isfinite(level) && level > 0.0f ? std::floor(static_cast<double>(level)) : 0.0;
  // The remainder is taken in double before the cast, so a huge level cannot overflow int. Level
  // 7.9 with 3 variants: floor gives 7, and 7 mod 3 is index 1.
  return static_cast<int>(std::fmod(whole, static_cast<double>(variantCount)));
}

Engine::GameObject* LoadTRexSkin::CreateSkinByLevel() {
  const int index = SkinIndex(tRexLevel.Value(), static_cast<int>(tRexVariants.size()));
  Engine::GameObject* variant = index >= 0 ? tRexVariants[static_cast<std::size_t>(index)].Get() : nullptr;
  // Catches both an empty list and an unset slot in it.
  if (!variant) {
    Engine::Log::Error("LoadTRexSkin on '" + gameObject()->name() + "' has no skin variant for level " +
                       std::to_string(tRexLevel.Value()) + " (tRexVariants)");
    return nullptr;
  }
  Engine::GameObject* container = skinContainer ? skinContainer.Get() : gameObject();
  return Engine::Instantiate(*variant, container->transform());
}

void LoadTRexSkin::Reflect(Engine::TypeBuilder<LoadTRexSkin>& t) {
  t.Base<Engine::Behaviour>()
      .Field("tRexVariants", &LoadTRexSkin::tRexVariants)
      .Field("skinContainer", &LoadTRexSkin::skinContainer)
      .Field("tRexLevel", &LoadTRexSkin::tRexLevel);
}

}  // namespace Gameplay::Enemies::TRex

ENGINE_REGISTER_TYPE(Gameplay::Enemies::TRex::LoadTRexSkin, "LoadTRexSkin")
