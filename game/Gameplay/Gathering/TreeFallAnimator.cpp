/*
 * Turns the tree's transform to lie towards the closest player when the inherited Animate is
 * called. FallDirection searches around the tree and returns a horizontal unit vector; Animate
 * builds the end rotation from it once and hands that to a tween, so later player movement does
 * not bend the fall.
 */
#include "game/Gameplay/Gathering/TreeFallAnimator.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Tween/Tweens.h"
#include "game/Gameplay/Searching/MyPhysics.h"

namespace Gameplay::Gathering {

namespace {

int CombineLayers(const std::vector<Common::ConstantsAndEnums::LayerController::Layers>& layers) {
  // The enum values are combined as ready bit masks, not as layer indexes: 1 and 4 give 5. An
  // empty list gives 0.
  int mask = 0;
  for (auto layer : layers) mask |= static_cast<int>(layer);
  return mask;
}

}  // namespace

glm::vec3 TreeFallAnimator::FallDirection() {
  const glm::vec3 origin = transform()->position();
  Engine::Collider* player = Searching::MyPhysics::FindClosestTarget(
      origin, searchRadius.Value(), CombineLayers(playerLayer), targetTypeReference, _targetsAround);
  // The buffer is scratch space for the search; clearing it leaves no collider pointers behind
  // between calls.
  _targetsAround.fill(nullptr);
  if (!player) return {0.0f, 0.0f, 1.0f};
  glm::vec3 toPlayer = player->transform()->position() - origin;
  // Dropping the height keeps the direction level: an offset of (3, 2, 4) becomes (3, 0, 4),
  // length 5, and so (0.6, 0, 0.8). A player straight above or below leaves length 0, which must
  // not be divided by.
  toPlayer.y = 0.0f;
  const float length = glm::length(toPlayer);
  return length > 0.0f ? toPlayer / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

void TreeFallAnimator::Animate() {
  const glm::vec3 d = FallDirection();
  Engine::Transform* tree = transform();
  // A quarter turn about the horizontal axis up x d lays the crown down along d: on the player's
  // side, and on the enemies standing there.
  const glm::vec3 axis = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), d));
  const glm::quat turn = glm::angleAxis(glm::radians(FallAngle), axis);
  // With d = (0, 0, 1) the axis is (1, 0, 0), and 90 degrees about it carries up (0, 1, 0) onto d.
  // Multiplying on the left keeps the tree's own starting rotation.
  const glm::quat end = turn * tree->rotation();  // about the world axes
  Engine::Tweens::To([tree] { return tree->rotation(); }, [tree](glm::quat q) { tree->SetRotation(q); }, end,
                     animationDuration.Value())
      .SetEase(Engine::Ease::OutBounce)
      .SetTarget(Engine::Ref<Engine::Object>(tree));
}

void TreeFallAnimator::Reflect(Engine::TypeBuilder<TreeFallAnimator>& t) {
  t.Base<AResourceAnimator>()
      .Field("searchRadius", &TreeFallAnimator::searchRadius)
      .NonNegative()
      .Field("targetTypeReference", &TreeFallAnimator::targetTypeReference)
      .Field("playerLayer", &TreeFallAnimator::playerLayer)
      .Field("animationDuration", &TreeFallAnimator::animationDuration)
      .NonNegative()
      .Method("Animate", &TreeFallAnimator::Animate);
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::TreeFallAnimator, "TreeFallAnimator")
