// The weapon boost a buff hands to the hit scanner, as designers write it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Content/AssetDatabase.h"
#include "game/Gameplay/WeaponSystems/WeaponAmplification.h"
#include "tests/support/TempContent.h"

namespace {
namespace fs = std::filesystem;

// Writes one amplification asset with its switches and numbers set to values that the test can
// recognise, loads it through the asset database and reads each one back.
TEST(WeaponAmplificationTest, LoadsEverySwitchAndNumberFromContent) {
  TestSupport::TempContent content;
  content.Write("Data/Buffs/RampageAmplification.json", R"({ "$type": "WeaponAmplification",
    "damageAmplificationOn": true, "additionalDamage": { "constantValue": 15 },
    "criticalChanceAmplificationOn": true, "additionalCriticalChance": { "constantValue": 40 },
    "armorIgnoreAmplificationOn": true, "isIgnoringArmor": true })");
  Engine::AssetDatabase db(content.root());
  // The asset is asked for by its path below the content root, without the .json ending.
  auto* amplification = db.Load<Gameplay::WeaponSystems::WeaponAmplification>("Data/Buffs/RampageAmplification");
  // Stops the test on a failed load, since the checks below dereference the pointer.
  ASSERT_NE(amplification, nullptr) << TestSupport::Faults(db);
  // Checked apart from the pointer, so that a load which returns an object but also reports an
  // error still fails.
  EXPECT_TRUE(db.Errors().empty()) << TestSupport::Faults(db);
  EXPECT_TRUE(amplification->damageAmplificationOn);
  EXPECT_EQ(amplification->additionalDamage.Value(), 15);
  EXPECT_TRUE(amplification->criticalChanceAmplificationOn);
  EXPECT_FLOAT_EQ(amplification->additionalCriticalChance.Value(), 40.0f);
  EXPECT_TRUE(amplification->armorIgnoreAmplificationOn);
  EXPECT_TRUE(amplification->isIgnoringArmor);
}

}  // namespace
