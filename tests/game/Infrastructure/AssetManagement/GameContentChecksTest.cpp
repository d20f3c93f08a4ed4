// The game's own content rules, run by content validation: pickups that spawners throw carry a
// Pickup, and weapon ids that characters and spawners equip have weapon data. Each fault names
// the file and the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Content/Validate.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "game/Gameplay/Gathering/PickupSpawner.h"
#include "tests/support/SaveRecords.h"
#include "tests/support/TempContent.h"

namespace {

using TestSupport::Dump;
using TestSupport::HasFault;

// Small content trees are written to a temporary folder, Engine::ValidateContent walks that
// folder, and the returned faults are checked by file, field path and message. The constants here
// are file texts that the first two tests put into their trees. The first test checks which faults
// appear, the second the order in which they come. The last test writes no files: it hands a bad
// template straight to a spawner and checks that the refusal shows in the return value and in the
// log.
constexpr const char* kAxe = R"({ "$type": "WeaponStaticData", "weaponId": "PlayerAxe001", "weaponType": "Weapon" })";
constexpr const char* kRealPickup = R"({ "$template": true, "components": [ { "$type": "Pickup" } ] })";
// A template with a component that is not a Pickup, so the missing Pickup is what a spawner
// pointing here is faulted for.
constexpr const char* kHollowPickup = R"({ "$template": true, "components": [ { "$type": "SphereCollider" } ] })";

TEST(GameContentChecksTest, AHollowPickupAndAWeaponWithoutDataAreNamed) {
  TestSupport::TempContent content;
  content.WriteStartupScenes();
  // Good and bad entries sit side by side: Fine points to the real pickup, and weaponVariants
  // holds PlayerAxe001, which has data, next to PlayerAxe002, which has none.
  content.Write({
      {"Data/StaticData/Weapons/PlayerAxe001.json", kAxe},
      {"Prefabs/PickupGood.json", kRealPickup},
      {"Prefabs/PickupHollow.json", kHollowPickup},
      {"Prefabs/Tree.json", R"({ "$template": true, "children": [
        { "name": "Drop", "components": [ { "$type": "ItemSpawner", "pickup": { "$ref": "Prefabs/PickupHollow" } } ] },
        { "name": "Fine", "components": [ { "$type": "ItemSpawner", "pickup": { "$ref": "Prefabs/PickupGood" } } ] } ] })"},
      {"Prefabs/Hero.json", R"({ "$template": true, "children": [ { "name": "Body", "children": [ { "name": "Gear",
        "components": [ { "$type": "EquipmentPlayer", "weaponVariants": ["PlayerAxe001", "PlayerAxe002"],
                          "pickaxeVariants": ["PlayerPickaxe"], "playerKickWeapon": "None" } ] } ] } ] })"},
  });
  const auto faults = Engine::ValidateContent(content.root());
  // The fault path reads as object names joined by slashes, then # and the component type, then
  // the field, so it leads to one field of one component.
  EXPECT_TRUE(HasFault(faults, "Prefabs/Tree.json", "Drop#ItemSpawner.pickup", "Prefabs/PickupHollow has no Pickup"))
      << Dump(faults);
  EXPECT_TRUE(HasFault(faults, "Prefabs/Hero.json", "Body/Gear#EquipmentPlayer.weaponVariants",
                       "weapon PlayerAxe002 has no weapon data"))
      << Dump(faults);
  EXPECT_TRUE(
      HasFault(faults, "Prefabs/Hero.json", "Body/Gear#EquipmentPlayer.pickaxeVariants", "weapon PlayerPickaxe"))
      << Dump(faults);
  // The count catches false alarms that the checks above would miss. The three are the hollow
  // pickup, PlayerAxe002 and PlayerPickaxe.
  EXPECT_EQ(faults.size(), 3u) << "the good pickup, the known axe and the empty kick pass: " << Dump(faults);
}

// The checks share one walk of the content; their faults still come template by template (in
// path order), kind by kind within a template, and depth first within a kind.
TEST(GameContentChecksTest, FaultsComeTemplateByTemplateKindByKindDepthFirst) {
  TestSupport::TempContent content;
  content.WriteStartupScenes();
  // Outer lists its WeaponSpawner before its ItemSpawner, and Inner sits below Outer while Last
  // follows it, so plain file order would give a different result from the one expected.
  content.Write({
      {"Prefabs/Hollow.json", kHollowPickup},
      {"Prefabs/B.json", R"({ "$template": true, "components": [
        { "$type": "ItemSpawner", "pickup": { "$ref": "Prefabs/Hollow" } } ] })"},
      {"Prefabs/A.json", R"({ "$template": true, "children": [
        { "name": "Outer", "components": [ { "$type": "WeaponSpawner", "pickup": { "$ref": "Prefabs/Hollow" } },
                                           { "$type": "ItemSpawner", "pickup": { "$ref": "Prefabs/Hollow" } } ],
          "children": [ { "name": "Inner", "components": [
            { "$type": "ItemSpawner", "pickup": { "$ref": "Prefabs/Hollow" } } ] } ] },
        { "name": "Last", "components": [ { "$type": "ItemSpawner", "pickup": { "$ref": "Prefabs/Hollow" } } ] } ] })"},
  });
  std::vector<std::string> order;
  // Other kinds of fault are left out, so this test depends on the order of the pickup faults
  // alone.
  for (const auto& fault : Engine::ValidateContent(content.root()))
    if (fault.ToString().find("has no Pickup") != std::string::npos) order.push_back(fault.file + " " + fault.path);
  // In A the ItemSpawner faults come first, Outer, Outer/Inner, Last, and then Outer's
  // WeaponSpawner. B has its spawner on the root object, so nothing stands before the #.
  const std::vector<std::string> expected = {
      "Prefabs/A.json Outer#ItemSpawner.pickup", "Prefabs/A.json Outer/Inner#ItemSpawner.pickup",
      "Prefabs/A.json Last#ItemSpawner.pickup",  "Prefabs/A.json Outer#WeaponSpawner.pickup",
      "Prefabs/B.json #ItemSpawner.pickup",
  };
  EXPECT_EQ(order, expected);
}

TEST(GameContentChecksTest, DroppingAPickupTemplateWithoutAPickupIsRefusedByName) {
  Engine::World world;
  Engine::GameObject* hollow = Engine::GameObject::Create("PickupHollow");
  hollow->SetActive(false);
  Gameplay::Gathering::PickupSpawner spawner;
  // The capture has to exist before DropPickup is called, or the refusal would be logged with
  // nothing listening.
  Engine::LogCapture capture;
  EXPECT_EQ(spawner.DropPickup(3, *hollow, {0, 0, 0}, nullptr, nullptr), nullptr);
  EXPECT_EQ(capture.Count("Pickup template PickupHollow has no Pickup: nothing dropped"), 1);
}

}  // namespace
