#pragma once
// A building's door zone: a box in front of its counter. Each physics step it tells whether a
// player stands in it: entering invokes enterBuilding (the counter's canvas opens), leaving
// invokes exitBuilding (it closes); disabling the zone with the player inside counts as leaving.
#include <array>

#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

#include <vector>

namespace Engine {
class Collider;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Building {

class Building final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::Transform> hitboxCenter;  // this object when empty
  Common::DataStructures::NumberVariables::FloatReference hitboxXSize, hitboxYSize, hitboxZSize;
  std::vector<Common::ConstantsAndEnums::LayerController::Layers> playerLayer;
  Engine::CallbackList enterBuilding, exitBuilding;

  void TryEnterBuilding();
  void TryOpenBuildingUI();
  void TryCloseBuildingUI();
  // 0 or 1: the buffer holds one collider.
  [[nodiscard]] int PlayersAround();
  [[nodiscard]] bool IsInside() const noexcept { return _isInside; }

  static void Reflect(Engine::TypeBuilder<Building>& t);

protected:
  void FixedUpdate() override { TryEnterBuilding(); }
  void OnDisable() override;

private:
  std::array<Engine::Collider*, 1> _colliders{};
  bool _isInside = false;
};

}  // namespace Gameplay::Building
