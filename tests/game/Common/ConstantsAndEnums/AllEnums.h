#pragma once
// Every named enumeration of the shared set, for suites that check all of them at once. A new
// enumeration belongs in this list.

#include <gtest/gtest.h>

#include "game/Common/ConstantsAndEnums/AnimatorState.h"
#include "game/Common/ConstantsAndEnums/EnemyType.h"
#include "game/Common/ConstantsAndEnums/EntityProperties.h"
#include "game/Common/ConstantsAndEnums/Enums.h"
#include "game/Common/ConstantsAndEnums/GatheringLocationType.h"
#include "game/Common/ConstantsAndEnums/ItemType.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"
#include "game/Common/ConstantsAndEnums/LevelType.h"
#include "game/Common/ConstantsAndEnums/MyHapticTypes.h"
#include "game/Common/ConstantsAndEnums/PickupType.h"
#include "game/Common/ConstantsAndEnums/StatsBaseNames.h"
#include "game/Common/ConstantsAndEnums/TargetType.h"
#include "game/Common/ConstantsAndEnums/WeaponId.h"

namespace ConstantsAndEnumsTesting {

namespace CE = Common::ConstantsAndEnums;

using AllEnums = testing::Types<CE::PickupType, CE::TargetType, CE::EnemyType, CE::EntityProperties, CE::LevelName,
                                CE::GatheringLocationType, CE::Enums::BuildingType, CE::Enums::BlockageType,
                                CE::Enums::BonusMultiplyValue, CE::Enums::Axis, CE::ItemType, CE::LevelType,
                                CE::Stats::StatsBaseNames, CE::WeaponType, CE::WeaponId, CE::AnimatorState,
                                CE::MyHapticTypes, CE::LayerController::Layers>;

}  // namespace ConstantsAndEnumsTesting
