/*
 * Reflects the `buildingConstructer` reference on top of the Behaviour base and registers the
 * component under its type name; it runs no logic itself.
 */
#include "game/Gameplay/Player/PlayerReferenceTable.h"

#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Building/BuildingConstructer.h"

namespace Gameplay::Player {

void PlayerReferenceTable::Reflect(Engine::TypeBuilder<PlayerReferenceTable>& t) {
  t.Base<Engine::Behaviour>().Field("buildingConstructer", &PlayerReferenceTable::buildingConstructer);
}

}  // namespace Gameplay::Player

ENGINE_REGISTER_TYPE(Gameplay::Player::PlayerReferenceTable, "PlayerReferenceTable")
