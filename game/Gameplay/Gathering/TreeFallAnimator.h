#pragma once
// Tips a broken tree over by 90 degrees with a bounce, its crown landing towards the closest player
// marker within searchRadius: a quarter turn about the world axis up x d, d being the horizontal
// unit vector from the tree to the player, or (0, 0, 1) when no player is near.
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Gameplay/Gathering/AResourceAnimator.h"
#include "game/Gameplay/Searching/ISearchable.h"

namespace Engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Gathering {

class TreeFallAnimator final : public AResourceAnimator {
public:
  static constexpr float FallAngle = 90.0f;  // degrees
  static constexpr int SearchBufferSize = 16;

  Common::DataStructures::NumberVariables::FloatReference searchRadius;
  Searching::SearchTargetType targetTypeReference = Searching::SearchTargetType::SearchTargetPlayer;
  std::vector<Common::ConstantsAndEnums::LayerController::Layers> playerLayer;
  Common::DataStructures::NumberVariables::FloatReference animationDuration;  // seconds

  void Animate() override;
  // The horizontal unit vector from the tree towards the closest player, (0, 0, 1) without one.
  [[nodiscard]] glm::vec3 FallDirection();

  static void Reflect(Engine::TypeBuilder<TreeFallAnimator>& t);

private:
  std::array<Engine::Collider*, SearchBufferSize> _targetsAround{};
};

}  // namespace Gameplay::Gathering
