#pragma once
// Physics layers the game relies on. A layer's mask is 1 shifted left by its index; overlap and ray
// queries build their masks from these. Names are exact, blank and slash included, because content
// refers to layers by name.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/Core/EnumNames.h"
#include "engine/Core/Flags.h"

namespace Common::ConstantsAndEnums {

struct LayerInfo {
  std::string_view name;
  std::int32_t index;
  std::int32_t mask;  // 1 << index
};

namespace Layers {
inline constexpr LayerInfo Default{"Default", 0, 1};
inline constexpr LayerInfo TransparentFX{"TransparentFX", 1, 2};
inline constexpr LayerInfo IgnoreRaycast{"Ignore Raycast", 2, 4};
inline constexpr LayerInfo Water{"Water", 4, 16};
inline constexpr LayerInfo UI{"UI", 5, 32};
inline constexpr LayerInfo Enemy{"Enemy", 8, 256};
inline constexpr LayerInfo Building{"Building", 9, 512};
inline constexpr LayerInfo Resource{"Resource", 10, 1024};
inline constexpr LayerInfo Player{"Player", 11, 2048};
inline constexpr LayerInfo Pickup_ForPlayer{"Pickup/ForPlayer", 12, 4096};
inline constexpr LayerInfo Pickup_ForBuilding{"Pickup/ForBuilding", 13, 8192};
inline constexpr LayerInfo Pickup_Body{"Pickup/Body", 14, 16384};
inline constexpr LayerInfo Floor{"Floor", 15, 32768};
inline constexpr LayerInfo PlayerPassThrough{"PlayerPassThrough", 16, 65536};
inline constexpr LayerInfo Searching{"Searching", 17, 131072};
inline constexpr LayerInfo NPC{"NPC", 18, 262144};
inline constexpr LayerInfo EnemyBuilding{"EnemyBuilding", 19, 524288};
inline constexpr LayerInfo Portal{"Portal", 20, 1048576};

// Every layer, in index order (indices 3, 6 and 7 have no layer).
inline constexpr std::array<LayerInfo, 18> All{Default,
                                               TransparentFX,
                                               IgnoreRaycast,
                                               Water,
                                               UI,
                                               Enemy,
                                               Building,
                                               Resource,
                                               Player,
                                               Pickup_ForPlayer,
                                               Pickup_ForBuilding,
                                               Pickup_Body,
                                               Floor,
                                               PlayerPassThrough,
                                               Searching,
                                               NPC,
                                               EnemyBuilding,
                                               Portal};
}  // namespace Layers

namespace LayerController {
// The same masks as flags, for picking layer sets on components. There is no Portal member.
#define LAYERS_MEMBERS(MEMBER)     \
  MEMBER(Default, 1)               \
  MEMBER(TransparentFX, 2)         \
  MEMBER(IgnoreRaycast, 4)         \
  MEMBER(Water, 16)                \
  MEMBER(UI, 32)                   \
  MEMBER(Enemy, 256)               \
  MEMBER(Building, 512)            \
  MEMBER(Resource, 1024)           \
  MEMBER(Player, 2048)             \
  MEMBER(PickupForPlayer, 4096)    \
  MEMBER(PickupForBuilding, 8192)  \
  MEMBER(PickupBody, 16384)        \
  MEMBER(Floor, 32768)             \
  MEMBER(PlayerPassThrough, 65536) \
  MEMBER(Searching, 131072)        \
  MEMBER(NPC, 262144)              \
  MEMBER(EnemyBuilding, 524288)
enum class Layers : std::int32_t { LAYERS_MEMBERS(ENGINE_ENUM_MEMBER) };

using Engine::HasFlag;

// The mask of several layers (their bitwise OR); 0 for none.
[[nodiscard]] constexpr std::int32_t CombineLayers(std::span<const Layers> inputLayers) noexcept {
  std::int32_t mask = 0;
  for (Layers layer : inputLayers) mask |= static_cast<std::int32_t>(layer);
  return mask;
}
}  // namespace LayerController

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES_OF(Common::ConstantsAndEnums::LayerController::Layers, LAYERS_MEMBERS)
#undef LAYERS_MEMBERS
ENGINE_FLAGS(Common::ConstantsAndEnums::LayerController::Layers);
