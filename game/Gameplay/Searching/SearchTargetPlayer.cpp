/*
 * Registers the player marker by type name and reflects it as an ISearchable without fields.
 */
#include "game/Gameplay/Searching/SearchTargetPlayer.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Searching {

void SearchTargetPlayer::Reflect(Engine::TypeBuilder<SearchTargetPlayer>& t) {
  t.Base<ISearchable>();
}

}  // namespace Gameplay::Searching

ENGINE_REGISTER_TYPE(Gameplay::Searching::SearchTargetPlayer, "SearchTargetPlayer")
