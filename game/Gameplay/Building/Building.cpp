/*
 * Tests a box for players with a physics overlap and turns the answer into enter and exit calls.
 * TryEnterBuilding compares it with _isInside and invokes a list only on a change, while the two
 * UI methods invoke theirs on each call that finds a player and leave _isInside alone. OnDisable
 * closes a visit that is still open.
 */
#include "game/Gameplay/Building/Building.h"

#include "engine/Core/Transform.h"
#include "engine/Physics/Physics.h"
#include "engine/Reflection/Reflection.h"

namespace Gameplay::Building {

int Building::PlayersAround() {
  const Engine::Transform* centre = hitboxCenter ? hitboxCenter.Get() : transform();
  // The overlap takes half extents: a size of 4 passes 2.
  const glm::vec3 half(hitboxXSize.Value() / 2.0f, hitboxYSize.Value() / 2.0f, hitboxZSize.Value() / 2.0f);
  // The box turns with this object even when hitboxCenter supplies its position; the one-element
  // buffer is enough, as callers only test against 0.
  return Engine::Physics::OverlapBoxNonAlloc(centre->position(), half, _colliders, transform()->rotation(),
                                             Common::ConstantsAndEnums::LayerController::CombineLayers(playerLayer));
}

void Building::TryEnterBuilding() {
  const bool entered = PlayersAround() > 0;
  if (entered == _isInside) return;
  _isInside = entered;
  if (entered)
    enterBuilding.Invoke();
  else
    exitBuilding.Invoke();
}

void Building::TryOpenBuildingUI() {
  if (PlayersAround() > 0) enterBuilding.Invoke();
}

void Building::TryCloseBuildingUI() {
  if (PlayersAround() > 0) exitBuilding.Invoke();
}

void Building::OnDisable() {
  if (!_isInside) return;
  _isInside = false;
  exitBuilding.Invoke();
}

void Building::Reflect(Engine::TypeBuilder<Building>& t) {
  t.Base<Engine::Behaviour>()
      .Field("hitboxCenter", &Building::hitboxCenter)
      .Field("hitboxXSize", &Building::hitboxXSize)
      .Field("hitboxYSize", &Building::hitboxYSize)
      .Field("hitboxZSize", &Building::hitboxZSize)
      .Field("playerLayer", &Building::playerLayer)
      .Field("enterBuilding", &Building::enterBuilding)
      .Field("exitBuilding", &Building::exitBuilding)
      .Method("TryEnterBuilding", &Building::TryEnterBuilding)
      .Method("TryOpenBuildingUI", &Building::TryOpenBuildingUI)
      .Method("TryCloseBuildingUI", &Building::TryCloseBuildingUI);
}

}  // namespace Gameplay::Building

ENGINE_REGISTER_TYPE(Gameplay::Building::Building, "Building")
