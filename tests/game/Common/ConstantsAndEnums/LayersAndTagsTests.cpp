/*
 * Holds the separate descriptions of the layers against each other: the game's layer table, the
 * engine's name lookup and the LayerController flags must agree on every index and mask they
 * share. Tests walk the game's table and look each layer up in the others, so a layer added there
 * is covered without a new case. If the descriptions drifted apart, content naming a layer and
 * code querying its mask would mean different layers. The last test checks that the tag strings
 * are distinct.
 */
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/Content/Layers.h"
#include "engine/Core/EnumNames.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Common/ConstantsAndEnums/Tags.h"

namespace {

namespace CE = Common::ConstantsAndEnums;
using LayerFlags = CE::LayerController::Layers;

TEST(LayersTest, EachMaskIsOneBitAtItsIndexAndIndicesAscend) {
  int previousIndex = -1;
  std::set<std::string_view> names;
  for (const CE::LayerInfo& layer : CE::Layers::All) {
    SCOPED_TRACE(std::string(layer.name));
    ASSERT_GE(layer.index, 0);
    // Stopping at index 30 keeps the shifted mask positive in a signed 32-bit integer. The range
    // is asserted before the shift because a negative count would be undefined.
    ASSERT_LT(layer.index, 31);
    EXPECT_EQ(layer.mask, std::int32_t{1} << layer.index);
    // Strictly rising indices also rule out duplicates, and starting from -1 lets the first layer
    // have index 0.
    EXPECT_GT(layer.index, previousIndex);
    previousIndex = layer.index;
    EXPECT_TRUE(names.insert(layer.name).second);
  }
}

// Content names layers by these strings ("layer": "Pickup/ForPlayer"): each must resolve through
// the engine's layer table to its own index, blanks and slashes included.
TEST(LayersTest, ContentNamesResolveToTheirLayers) {
  for (const CE::LayerInfo& layer : CE::Layers::All) {
    SCOPED_TRACE(std::string(layer.name));
    EXPECT_EQ(Engine::LayerFromName(layer.name), layer.index);
    EXPECT_EQ(Engine::LayerToName(layer.index), layer.name);
  }
  EXPECT_EQ(Engine::LayerFromName("Pickup/ForPlayer"), CE::Layers::Pickup_ForPlayer.index);
  EXPECT_EQ(Engine::LayerFromName("PickupForPlayer"), -1) << "flag names are not layer names";
}

// The flag for a layer is named after the layer without its blanks and slashes.
std::string FlagNameOf(std::string_view layerName) {
  // For example, "Pickup/ForPlayer" becomes "PickupForPlayer".
  std::string name(layerName);
  std::erase_if(name, [](char c) { return c == ' ' || c == '/'; });
  return name;
}

TEST(LayersTest, LayerControllerFlagsEqualTheLayerMasks) {
  int matched = 0;
  for (const CE::LayerInfo& layer : CE::Layers::All) {
    SCOPED_TRACE(std::string(layer.name));
    const std::string flagName = FlagNameOf(layer.name);
    const bool hasFlag = std::ranges::any_of(Engine::EnumMembers<LayerFlags>(),
                                             [&](const auto& entry) { return entry.name == flagName; });
    if (layer.name == "Portal") {
      EXPECT_FALSE(hasFlag) << "Portal has no LayerController flag";
      continue;
    }
    ASSERT_TRUE(hasFlag) << "no flag " << flagName;
    // Dereferencing the optional relies on the assertion just above, which has already found a
    // flag of this name.
    const LayerFlags flag = *Engine::EnumFromString<LayerFlags>(flagName);
    EXPECT_EQ(static_cast<std::int32_t>(flag), layer.mask);
    ++matched;
  }
  // Every flag belongs to a layer.
  EXPECT_EQ(static_cast<std::size_t>(matched), Engine::EnumMembers<LayerFlags>().size());
}

TEST(LayersTest, FlagsCombineIntoQueryMasks) {
  const LayerFlags targets = LayerFlags::Enemy | LayerFlags::Player | LayerFlags::PickupBody;
  EXPECT_EQ(static_cast<std::int32_t>(targets),
            CE::Layers::Enemy.mask | CE::Layers::Player.mask | CE::Layers::Pickup_Body.mask);
  EXPECT_TRUE(CE::LayerController::HasFlag(targets, LayerFlags::Player));
  EXPECT_TRUE(CE::LayerController::HasFlag(targets, LayerFlags::Enemy | LayerFlags::PickupBody));
  EXPECT_FALSE(CE::LayerController::HasFlag(targets, LayerFlags::Building));
  // A query for several flags needs all of them: Player is in the mask, but Building is not, so
  // the answer is false.
  EXPECT_FALSE(CE::LayerController::HasFlag(targets, LayerFlags::Player | LayerFlags::Building));
  EXPECT_EQ(targets & LayerFlags::Player, LayerFlags::Player);
  EXPECT_EQ(static_cast<std::int32_t>(targets & LayerFlags::Water), 0);
}

TEST(TagsTest, TagsAreDistinctAndKeepTheirPunctuation) {
  EXPECT_EQ(CE::Tags::Friend_TRex, "Friend/T-Rex");
  std::set<std::string_view> tags(CE::Tags::All.begin(), CE::Tags::All.end());
  // The set drops repeated strings, so its size matches the list's only if all tags differ.
  EXPECT_EQ(tags.size(), CE::Tags::All.size());
  for (std::string_view tag : {CE::Tags::Untagged, CE::Tags::Player, CE::Tags::Pickup, CE::Tags::Friend_TRex})
    EXPECT_TRUE(tags.contains(tag)) << tag;
}

}  // namespace
