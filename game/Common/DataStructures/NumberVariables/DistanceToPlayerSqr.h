#pragma once
// The squared distance from this object to the player, refreshed every frame, as a numeric
// component (designers compare it against squared radii).
//
// The player is the first member of the `players` runtime set, in which the player registers
// itself. A component that starts before any player has registered disables itself (keeping its
// last value) and looks again once per frame until one appears.
#include <limits>

#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Transform.h"
#include "game/Common/DataStructures/NumberVariables/NumericComponent.h"

namespace Common::DataStructures::RuntimeSets {
class RuntimeListTargetIDs;
}

namespace Common::DataStructures::NumberVariables {

class DistanceToPlayerSqr final : public NumericComponent {
public:
  // What a reader sees while no player is known: as far as can be.
  static constexpr float FarAway = std::numeric_limits<float>::max();

  Engine::Ref<RuntimeSets::RuntimeListTargetIDs> players;

  [[nodiscard]] float Value() override { return _value; }
  void SetValue(float v) override { _value = v; }

  [[nodiscard]] bool KnowsPlayer() const noexcept { return static_cast<bool>(_player); }

  static void Reflect(Engine::TypeBuilder<DistanceToPlayerSqr>& t);

protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

private:
  void FindPlayer();
  Engine::Routine WaitForPlayer();

  Engine::Ref<Engine::Transform> _player;  // found lazily, then kept
  float _value = 0.0f;
};

}  // namespace Common::DataStructures::NumberVariables
